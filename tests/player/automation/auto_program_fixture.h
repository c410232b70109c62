#pragma once

#include "../players/fake_deck_engine.h"

#include "common/clock.h"
#include "common/day_number.h"
#include "common/error_log.h"
#include "common/text_file.h"
#include "player/automation/auto_program.h"
#include "player/automation/song_placements.h"
#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_builder.h"
#include "player/core/date_pickers.h"
#include "player/models/error_list_model.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/players/media_players.h"
#include "player/players/players.h"
#include "player/players/track_table.h"
#include "tests/support/temp_station.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>
#include <set>

// A catalogue of categories to fill from, both players off line, a clock standing at
// 5 March 2024 09:00 and an auto program whose loads are recorded. The records are
// read in an order that differs from the browse order (Pop songs before and after the
// Rock ones), so fills must go through the browse list to find their songs.
//
//   Rock        R01..R40, 150 to 299 s        Rock\Slow   S1..S5, 240 s
//   Pop         P01..P30, 160 to 279 s        Three       T1..T3, 100 s each
//   Items       A 180 s, B 200 s, C 240 s     Hourly      H 1800 s (24 a day), X and Y 1801 s
//   Hundred     Z1..Z5, 100 s each            Templates   Mix.fil: Rock 2, Pop 1
class AutoProgramFixture : public ::testing::Test
{
protected:
    struct Load
    {
        QString file;
        int player;
        int position;
        QStringList lines;
    };

    AutoProgramFixture()
        : clock(QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0))),
          errorLog(station.file(QStringLiteral("Errors Encountered.txt")), [this] { return clock.now(); }),
          mediaPlayers(engine),
          catalogue(buildCatalogue()),
          players(zarvo::PlayersDependencies{settings, colours, stationClock, errorLog, errors, tracks, mediaPlayers,
                                             [this](int n) -> const zarvo::CatalogueEntry* {
                                                 return catalogue->hasEntry(n) ? &catalogue->entry(n) : nullptr;
                                             }}),
          autoProgram(zarvo::AutoProgram::Services{
              errorLog, errors, settings, pickers, clock, [this] { return clock.now(); }, station.path(), players,
              [this]() -> zarvo::Catalogue& { return *catalogue; },
              [this](const QString& file, int player, int position) {
                  loads.push_back({file, player, position, zarvo::readTextLines(file).value_or(QStringList())});
                  if (loadIntoPlayers)
                      programLines(player, position, loads.back().lines);
              },
              nullptr,
              [this](zarvo::SongPlacements& placed) { placed.addLog(logEvents, logDay, *catalogue); }})
    {
        settings.edit([](zarvo::PlayerSettingsValues& v) { v.off_line_check_box = true; });
        pickers.setAll(clock.now().date());
        autoProgram.random().seed(1);
    }

    static QString hms(int seconds)
    {
        return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
    }

    std::unique_ptr<zarvo::Catalogue> buildCatalogue()
    {
        station.write(QStringLiteral("music/Templates/Mix.fil"),
                      "START=Y\r\nNO_OF_TRACKS=2\r\nCATEGORY=Rock\r\nSUB_CATEGORY=N\r\n\r\n"
                      "START=Y\r\nNO_OF_TRACKS=1\r\nCATEGORY=Pop\r\nSUB_CATEGORY=N\r\n\r\n");
        zarvo::CatalogueBuilder builder(0);
        builder.startGroup(musicDirectory());
        auto add = [&](const QString& category, const QString& name, int seconds, const QString& perDay = {}) {
            zarvo::CatalogueRecord record;
            record.catagory = category.isEmpty() ? QString() : category + QLatin1Char('\\');
            record.fname = name + (name.endsWith(QLatin1String(".fil")) ? QString() : QStringLiteral(".wav"));
            record.information.duration = hms(seconds);
            record.information.catalogNo = name;
            record.information.timesPerDay = perDay;
            builder.add(record);
        };
        for (int i = 1; i <= 15; ++i)
            add(QStringLiteral("Pop"), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 160 + (i * 53) % 120);
        for (int i = 1; i <= 40; ++i)
            add(QStringLiteral("Rock"), QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')), 150 + (i * 37) % 150);
        for (int i = 16; i <= 30; ++i)
            add(QStringLiteral("Pop"), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 160 + (i * 53) % 120);
        for (int i = 1; i <= 5; ++i)
            add(QStringLiteral("Rock\\Slow"), QStringLiteral("S%1").arg(i), 240);
        for (int i = 1; i <= 3; ++i)
            add(QStringLiteral("Three"), QStringLiteral("T%1").arg(i), 100);
        add(QStringLiteral("Items"), QStringLiteral("A"), 180);
        add(QStringLiteral("Items"), QStringLiteral("B"), 200);
        add(QStringLiteral("Items"), QStringLiteral("C"), 240);
        add(QStringLiteral("Hourly"), QStringLiteral("H"), 1800, QStringLiteral("24"));
        add(QStringLiteral("Hourly"), QStringLiteral("X"), 1801);
        add(QStringLiteral("Hourly"), QStringLiteral("Y"), 1801);
        for (int i = 1; i <= 5; ++i)
            add(QStringLiteral("Hundred"), QStringLiteral("Z%1").arg(i), 100);
        add(QStringLiteral("Templates"), QStringLiteral("Mix.fil"), 0);
        return std::make_unique<zarvo::Catalogue>(builder.finish());
    }

    QString musicDirectory() const { return station.path() + QStringLiteral("music/"); }

    int entryOf(const QString& name) const
    {
        return catalogue->findSong(name, true);
    }
    const zarvo::CatalogueEntry& entry(const QString& relativePath) const
    {
        return catalogue->entry(catalogue->findSong(relativePath, false));
    }
    // The category of a written line: the part before its last "\".
    static QString categoryOf(const QString& line) { return line.section(QLatin1Char('\\'), 0, -2); }

    double lengthOf(const QString& relativePath) const
    {
        const zarvo::CatalogueEntry& e = entry(relativePath);
        return e.duration - e.fade_out;
    }

    double moment(int hours, int minutes, int seconds = 0, int days = 0) const
    {
        return zarvo::dayNumberFromDateTime(QDateTime(QDate(2024, 3, 5).addDays(days), QTime(hours, minutes, seconds)));
    }

    // A timed item or fill at a time of 5 March with its deviations.
    void addSong(const QString& name, const QString& pos, const QString& neg, double start, int tracks = 0)
    {
        players.setLink_song(QString::number(entryOf(name)));
        ASSERT_TRUE(autoProgram.Add_track_to_Auto_program(zarvo::AutoProgramAddition::entry(pos, neg, start, true, tracks)));
    }
    void addFill(const QString& category, const QString& pos, const QString& neg, double start, int tracks = 0,
                 bool sub = false)
    {
        ASSERT_TRUE(autoProgram.Add_track_to_Auto_program(zarvo::AutoProgramAddition::fill(
            zarvo::AutoProgramAddition::Kind::CategoryFill, category, musicDirectory(), pos, neg, start, sub, tracks)));
    }
    void addTemplate(const QString& name, const QString& pos, const QString& neg, double start, int tracks = 0)
    {
        ASSERT_TRUE(autoProgram.Add_track_to_Auto_program(zarvo::AutoProgramAddition::fill(
            zarvo::AutoProgramAddition::Kind::TemplateFill, name, QString(), pos, neg, start, false, tracks)));
    }

    // What a load does when the test asks for it: each line's entry into the player.
    void programLines(int player, int position, const QStringList& lines)
    {
        const QString saved = players.Link_song();
        for (const QString& line : lines) {
            players.setLink_song(QString::number(catalogue->findSong(line, false)));
            players.Program_Track(player, position < 0 ? -1 : position++);
        }
        players.setLink_song(saved);
    }
    // The relative paths of a player's rows, top to bottom.
    QStringList playerPaths(int player) const
    {
        QStringList paths;
        for (int position = 0; position < players.listLength(player); ++position)
            paths << tracks[players.slotAt(player, position)].relative_path;
        return paths;
    }

    QStringList run()
    {
        loads.clear();
        return autoProgram.Auto_program_run(station.file(QStringLiteral("Zarvo.wrk")), -1);
    }

    TempStation station;
    zarvo::ManualClock clock;
    zarvo::PlayerSettings settings;
    zarvo::StationClock stationClock{clock, settings};
    zarvo::PlayerColours colours;
    zarvo::ErrorLog errorLog;
    zarvo::ErrorListModel errors;
    zarvo::TrackTable tracks;
    FakeDeckEngine engine;
    zarvo::MediaPlayers mediaPlayers;
    zarvo::DatePickers pickers;
    std::unique_ptr<zarvo::Catalogue> catalogue;
    zarvo::Players players;
    std::vector<Load> loads;
    // Loads also put their lines into the player (recorded only, otherwise).
    bool loadIntoPlayers = false;
    // The schedule log's events of logDay, which fills must respect.
    QList<zarvo::LogEvent> logEvents;
    QDate logDay{2024, 3, 5};
    zarvo::AutoProgram autoProgram;
};
