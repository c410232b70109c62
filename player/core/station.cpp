#include "player/core/station.h"

#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"

#include <QDir>

namespace zarvo {
namespace {

const QString kFormLoadRoutine = QStringLiteral("Sub Form_Load()");
// The break entry's colour until the colour settings are applied.
constexpr qint32 kDefaultBreakColour = 0xFFFFC0;

} // namespace

Station::Station(const QString& stationDirectory, const Clock& clock, StationOptions options, QObject* parent)
    : QObject(parent),
      startBaseDir_(withTrailingSlash(QDir(stationDirectory).absolutePath())),
      clock_(clock),
      options_(std::move(options)),
      errorLog_(startBaseDir_ + QStringLiteral("Errors Encountered.txt"), [this] { return stationTime(); }),
      catalogue_(errorLog_, CatalogueService::Sources{
                                [this] {
                                    return CatalogueLoadRequest{settings_.values().Search_dir_listbox[SongSearchList],
                                                                kDefaultBreakColour};
                                },
                                [this] { return settings_.values().match_song_names_exact; },
                                {},
                                [this](const QString& text) { errors_.addError(text); }})
{
    reload_catalog_timer.setInterval(30000);
    connect(&reload_catalog_timer, &QTimer::timeout, this, &Station::reload_catalog_timer_Timer);
}

Station::~Station() = default;

QDateTime Station::stationTime() const
{
    const double shiftSeconds = numericPrefix(settings_.values().Time_shift);
    return clock_.now().addMSecs(static_cast<qint64>(shiftSeconds * 1000.0));
}

void Station::runStartupStep(const std::function<void()>& step)
{
    trapErrors(errorLog_, kFormLoadRoutine, step);
}

void Station::Form_Load()
{
    // 2. The station directory was fixed when the station was made.
    // 6.
    runStartupStep([&] { errorChecking_ = true; });
    // 10.
    runStartupStep([&] { Read_config_file(settings_, stationFile(kSettingsFileName), knownDevices_, errorLog_); });
    // 11.
    runStartupStep([&] { maximumEntries_ = kMaximumEntries; });
    // 15.
    runStartupStep([&] {
        playedOutputFileName_ = QStringLiteral("Logged_output.log");
        settings_.edit([](PlayerSettingsValues& v) { v.Catalog_filename = QStringLiteral("c:\\music"); });
    });
    // 16. The catalogue loads on a worker thread; catalogueReplaced() tells when it is in.
    runStartupStep([&] { catalogue_.Read_catalog(); });
    // 23.
    runStartupStep([&] { reload_catalog_timer.start(); });
}

void Station::reload_catalog_timer_Timer()
{
    trapErrors(errorLog_, QStringLiteral("Sub reload_catalog_timer_Timer()"), [&] {
        catalogue_.reloadTimerTick(numericPrefix(settings_.values().reload_catalog_interval));
    });
}

} // namespace zarvo
