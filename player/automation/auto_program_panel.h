#pragma once

#include <QObject>
#include <QString>
#include <QTime>

namespace zarvo {

// What the auto program panel's boxes, pickers and option buttons hold. The logic and
// the macro commands change it; the panel follows changed(). The event date is the
// main window's date picker (DatePickers), "Load Date Relative" a setting.
class AutoProgramPanel : public QObject
{
    Q_OBJECT
public:
    // Auto_program_event_time_option: how much of the moment an auto event keeps.
    enum EventTimeOption { Minutes = 0, HoursMinutes = 1, DateHoursMinutes = 2 };

    explicit AutoProgramPanel(QObject* parent = nullptr) : QObject(parent) {}

    const QString& Positive_dev_add() const { return positiveDev_; }
    const QString& Negitive_dev_add() const { return negativeDev_; }
    QTime Auto_event_time() const { return eventTime_; }
    // The category or template to add (the fill combo's choice is copied here).
    const QString& auto_catalog_catagory() const { return category_; }
    const QString& Auto_program_no_tracks() const { return noTracks_; }
    bool Match_time() const { return matchTime_; }
    bool Allow_Sub_catagory() const { return allowSub_; }
    bool Exclude_played_material() const { return excludePlayed_; }
    // 0 "Player 1", 1 "Player 2".
    int Auto_program_option_player() const { return player_; }
    EventTimeOption Auto_program_event_time_option() const { return eventTimeOption_; }

    void setPositive_dev_add(const QString& text) { assign(positiveDev_, text); }
    void setNegitive_dev_add(const QString& text) { assign(negativeDev_, text); }
    void setAuto_event_time(QTime time) { assign(eventTime_, time); }
    void setAuto_catalog_catagory(const QString& text) { assign(category_, text); }
    void setAuto_program_no_tracks(const QString& text) { assign(noTracks_, text); }
    void setMatch_time(bool on) { assign(matchTime_, on); }
    void setAllow_Sub_catagory(bool on) { assign(allowSub_, on); }
    void setExclude_played_material(bool on) { assign(excludePlayed_, on); }
    void setAuto_program_option_player(int player)
    {
        if (player == 0 || player == 1)
            assign(player_, player);
    }
    void setAuto_program_event_time_option(EventTimeOption option) { assign(eventTimeOption_, option); }

signals:
    void changed();

private:
    template <typename T>
    void assign(T& member, const T& value)
    {
        if (member == value)
            return;
        member = value;
        emit changed();
    }

    QString positiveDev_ = QStringLiteral("0");
    QString negativeDev_ = QStringLiteral("0");
    QTime eventTime_ = QTime(0, 0, 0);
    QString category_;
    QString noTracks_ = QStringLiteral("0");
    bool matchTime_ = true;
    bool allowSub_ = true;
    bool excludePlayed_ = true;
    int player_ = 1;
    EventTimeOption eventTimeOption_ = HoursMinutes;
};

} // namespace zarvo
