/*
 * Fixture for the played-material tests. It provides a temporary station with errors/ and played/
 * subdirectories, a manual clock, and an error log stamped by that clock. Settings point the
 * played-file directory at played/, and a PlayedMaterial is built on first use over an injected
 * catalogue.
 */
#pragma once

#include "temp_station.h"

#include "common/clock.h"
#include "common/error_log.h"
#include "player/catalogue/catalogue.h"
#include "player/models/player_settings.h"
#include "player/played/played_material.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// A station with a played-file directory "played/", a clock standing at 12/12/26
// 10:00:00 and the played material over an injected catalogue.
class PlayedFixture : public ::testing::Test
{
protected:
    // station is declared first, so it exists when errorLog's initializer asks it for a path.
    PlayedFixture()
        : clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0))),
          errorLog(station.file("errors/Errors Encountered.txt"), [this] { return clock.now(); })
    {
        // Apart from the station directory, so a test can make that one read-only.
        QDir().mkpath(station.file("errors"));
        QDir().mkpath(station.file("played"));
        settings.edit([&](zarvo::PlayerSettingsValues& v) { v.Played_file_dir = station.path() + "played"; });
    }

    // Building on the first call lets a test's SetUp fill the catalogue or change settings before
    // the material exists.
    zarvo::PlayedMaterial& played()
    {
        if (!material_) {
            material_ = std::make_unique<zarvo::PlayedMaterial>(zarvo::PlayedMaterial::Services{
                settings, errorLog, station.path(),
                [this] {
                    // The current time is the clock plus the Time_shift setting, read as seconds
                    // on every call; a shift of 1.5 adds 1500 ms.
                    const double shift = settings.values().Time_shift.toDouble();
                    return clock.now().addMSecs(qint64(shift * 1000));
                },
                [this]() -> zarvo::Catalogue& { return catalogue; }, stream});
        }
        return *material_;
    }

    QByteArray errors() const { return station.read("errors/Errors Encountered.txt"); }

    TempStation station;
    zarvo::ManualClock clock;
    zarvo::ErrorLog errorLog;
    zarvo::PlayerSettings settings;
    zarvo::Catalogue catalogue;
    // No stream update is attached.
    zarvo::StreamUpdate* stream = nullptr;

private:
    std::unique_ptr<zarvo::PlayedMaterial> material_;
};
