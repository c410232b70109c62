#pragma once

#include <QDate>
#include <QObject>

#include <array>

namespace zarvo {

// The dates the main window's pickers hold: the schedule log's day, the auto-event
// day and the auto-start day of each player.
class DatePickers : public QObject
{
    Q_OBJECT
public:
    explicit DatePickers(QObject* parent = nullptr);

    QDate logDate() const { return logDate_; }
    QDate autoEventDate() const { return autoEventDate_; }
    QDate Auto_start_date(int player) const { return autoStartDate_.at(player); }

    void setLogDate(QDate date);
    void setAutoEventDate(QDate date);
    void setAuto_start_date(int player, QDate date);
    // All four pickers at once, as start-up does.
    void setAll(QDate date);

signals:
    void changed();

private:
    QDate logDate_;
    QDate autoEventDate_;
    std::array<QDate, 2> autoStartDate_;
};

} // namespace zarvo
