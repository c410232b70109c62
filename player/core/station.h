#pragma once

#include "common/clock.h"
#include "common/error_log.h"
#include "player/core/error_list_model.h"
#include "player/core/player_settings.h"
#include "player/core/player_settings_file.h"
#include "player/catalogue/catalogue_service.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

namespace zarvo {

// What the command line hands to a station beyond its directory.
struct StationOptions
{
    QString programFile;   // loaded into Player 1 at start-up when not empty
    QString audioBackend;  // "--audio" or AURIVO_BACKEND; empty = the audio layer's default
};

// The program-wide state of ZarvoPlayer and its start-up sequence. Every station file
// (settings, lists, logs) lives in the station directory.
class Station : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaximumEntries = 200000;

    Station(const QString& stationDirectory, const Clock& clock, StationOptions options = {},
            QObject* parent = nullptr);
    ~Station() override;

    // Start_base_dir: the station directory, absolute, ending in "/".
    const QString& Start_base_dir() const { return startBaseDir_; }
    QString stationFile(const QString& name) const { return startBaseDir_ + name; }
    const StationOptions& options() const { return options_; }
    const Clock& clock() const { return clock_; }
    // The local time shifted by TIME_SHIFT seconds: what every display and log shows.
    QDateTime stationTime() const;

    const ErrorLog& errorLog() const { return errorLog_; }
    ErrorListModel& errors() { return errors_; }
    PlayerSettings& settings() { return settings_; }
    const PlayerSettings& settings() const { return settings_; }

    CatalogueService& catalogue() { return catalogue_; }

    // Devices the settings may select; filled by the audio layer before start-up.
    void setKnownDevices(KnownDevices devices) { knownDevices_ = std::move(devices); }

    // Form_Load: the start-up sequence, each step trapped on its own.
    void Form_Load();

    bool Error_checking() const { return errorChecking_; }
    int maximumEntries() const { return maximumEntries_; }
    const QString& playedOutputFileName() const { return playedOutputFileName_; }

    // One tick of reload_catalog_timer (30 s).
    void reload_catalog_timer_Timer();

private:
    void runStartupStep(const std::function<void()>& step);

    QString startBaseDir_;
    const Clock& clock_;
    StationOptions options_;
    ErrorLog errorLog_;
    ErrorListModel errors_;
    PlayerSettings settings_;
    KnownDevices knownDevices_;

    bool errorChecking_ = false;
    int maximumEntries_ = 0;
    QString playedOutputFileName_;

    // Last: it reads the settings and reports through the logs above while it loads.
    CatalogueService catalogue_;
    QTimer reload_catalog_timer;
};

} // namespace zarvo
