#pragma once

#include "common/error_log.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace zarvo {

// The main window's clock: the time in figures and in words, the hour's sponsorship
// total and the window caption, refreshed once a second by Time_in_word.
class ClockDisplay : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        const ErrorLog& errorLog;
        // The local time moved by TIME_SHIFT: what the station shows.
        std::function<QDateTime()> stationTime;
        // Seconds of sponsorship played this hour (spon_time_play).
        std::function<double()> sponsorshipTotal;
        // Starts the sponsorship total again when the clock has entered a new hour.
        std::function<void(const QDateTime& stationTime)> startSponsorshipHour;
    };

    explicit ClockDisplay(Services services, QObject* parent = nullptr);

    // "V " and the program's version numbers joined by ".".
    static QString versionText();

    // Time_in_word: recomputes every text below and announces the change.
    void Time_in_word();

    // spon_time_label: "Spons. Time " and the hour's total as "HH:mm:ss".
    const QString& sponTimeText() const { return sponTime_; }
    // Current_time_1: the time on a 12-hour dial with the AM/PM designator.
    const QString& currentTime1Text() const { return currentTime1_; }
    // Time_in_words.
    const QString& timeInWordsText() const { return words_; }
    // The main window's caption.
    const QString& caption() const { return caption_; }

signals:
    void changed();

private:
    Services services_;
    QString sponTime_;
    QString currentTime1_;
    QString words_;
    QString caption_;
};

} // namespace zarvo
