#include "player/services/clock_display.h"

#include "common/day_number.h"
#include "common/routine_error.h"
#include "player/services/time_in_words.h"

#include <QLocale>

namespace zarvo {
namespace {

const QString kRoutine = QStringLiteral("Function Time_in_word");

} // namespace

ClockDisplay::ClockDisplay(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
}

QString ClockDisplay::versionText()
{
    return QStringLiteral("V %1.%2.%3").arg(ZARVO_VERSION_MAJOR).arg(ZARVO_VERSION_MINOR).arg(ZARVO_VERSION_PATCH);
}

void ClockDisplay::Time_in_word()
{
    // Each step is trapped on its own, so one that fails leaves the display going.
    QDateTime now;
    trapErrors(services_.errorLog, kRoutine, [&] { now = services_.stationTime(); });
    if (!now.isValid())
        return;
    const QTime t = now.time();
    trapErrors(services_.errorLog, kRoutine, [&] {
        sponTime_ = QStringLiteral("Spons. Time ") + formatSecondsAsHms(services_.sponsorshipTotal());
    });
    // The total starts again with every hour: the played log goes by the hour, so a
    // tick that came a few seconds late still clears it.
    trapErrors(services_.errorLog, kRoutine, [&] { services_.startSponsorshipHour(now); });
    trapErrors(services_.errorLog, kRoutine, [&] {
        currentTime1_ = QLocale::system().toString(t, QStringLiteral("hh:mm:ss AP"));
        words_ = timeInWords(t.hour(), t.minute());
        caption_ = QStringLiteral("ZARVO PLAYER - ") + versionText() + QStringLiteral(" - ") + words_
                   + QStringLiteral(" --> ") + currentTime1_;
    });
    emit changed();
}

} // namespace zarvo
