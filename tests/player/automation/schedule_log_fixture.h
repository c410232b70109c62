/*
 * Builds, for schedule log tests, a temporary station directory, a manual clock, settings, both
 * players, the carts and a ScheduleLog wired to all of them, over a catalogue made in code. Tests
 * write the day's log file with writeLog, move the clock with at, and read a player's list back as
 * display names with rows. The log reports event problems through a callback that appends to
 * reported, so tests can compare exact messages. The constructor passes earlier members to later
 * ones, so the declaration order below is what makes that valid.
 */
#pragma once

#include "../players/fake_deck_engine.h"
#include "log_event_printer.h"

#include "common/clock.h"
#include "common/error_log.h"
#include "player/automation/schedule_log.h"
#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_builder.h"
#include "player/core/date_pickers.h"
#include "player/models/error_list_model.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/players/cart_players.h"
#include "player/players/cart_set.h"
#include "player/players/media_players.h"
#include "player/players/players.h"
#include "player/players/track_table.h"
#include "tests/support/temp_station.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

// The schedule log of 5 March 2024 over a catalogue whose items carry the catalogue
// numbers 11, 12, 13 and 21 to 29 (entries "Song11" and so on), both players, the
// carts and a clock standing at 09:58. The station works off line, so entries go
// into the players without their audio files.
class ScheduleLogFixture : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, which here matches the list: clock comes
    // before errorLog uses it, and catalogue comes before the lookups of players and carts.
    ScheduleLogFixture()
        : clock(QDateTime(QDate(2024, 3, 5), QTime(9, 58, 0))),
          errorLog(station.file(QStringLiteral("Errors Encountered.txt")), [this] { return clock.now(); }),
          mediaPlayers(engine),
          catalogue(buildCatalogue()),
          players(zarvo::PlayersDependencies{settings, colours, stationClock, errorLog, errors, tracks, mediaPlayers, lookup()}),
          cartDecks(engine),
          carts({errorLog, settings, cartDecks, lookup(), [] { return zarvo::CartColours{}; }}),
          log(zarvo::ScheduleLog::Services{settings, pickers, errorLog, clock, [this] { return clock.now(); },
                                           station.path(), players,
                                           [this]() -> const zarvo::Catalogue& { return *catalogue; }, &carts,
                                           [this](const QString& routine, const QStringList& lines) {
                                               reported.append(routine + " | " + lines.join(' '));
                                           }})
    {
        // Set before any test adds to a player, so no entry needs its audio file.
        settings.edit([](zarvo::PlayerSettingsValues& v) { v.off_line_check_box = true; });
        // The pickers start on the clock's day, and the log timer looks for that day's file.
        pickers.setAll(clock.now().date());
        carts.load_carts();
    }

    static std::unique_ptr<zarvo::Catalogue> buildCatalogue()
    {
        zarvo::CatalogueBuilder builder(0);
        builder.startGroup(QStringLiteral("/music/"));
        QStringList numbers = {"11", "12", "13"};
        // The numbers 21 to 29 follow 11 to 13, giving twelve entries and leaving numbers such as
        // 20 or 99 uncatalogued for the missing cases.
        for (int n = 21; n <= 29; ++n)
            numbers << QString::number(n);
        for (const QString& number : numbers) {
            zarvo::CatalogueRecord record;
            record.catagory = QStringLiteral("Ads\\");
            record.fname = QStringLiteral("Song") + number + QStringLiteral(".wav");
            record.information.duration = QStringLiteral("00:00:30");
            record.information.catalogNo = number;
            builder.add(record);
        }
        return std::make_unique<zarvo::Catalogue>(builder.finish());
    }

    zarvo::CatalogueLookup lookup()
    {
        return [this](int n) -> const zarvo::CatalogueEntry* {
            // Numbers outside the catalogue give null rather than an entry.
            return catalogue->hasEntry(n) ? &catalogue->entry(n) : nullptr;
        };
    }

    // "Other" lines: time 1-8, reference 10-14, title 16-44, length from 47.
    static QByteArray otherLine(const QString& time, const QString& ref, const QString& title = QStringLiteral("Item"))
    {
        // leftJustified pads but does not cut, so a longer time or reference would shift the later
        // columns. An empty time becomes eight spaces, and the tests use that for an event that
        // joins the previous time's group.
        return (time.leftJustified(8) + QLatin1Char(' ') + ref.leftJustified(5) + QLatin1Char(' ')
                + title.leftJustified(29) + QStringLiteral("  0030\r\n"))
            .toLatin1();
    }

    // Writes the day's "Other" log (l050324.sch) into the station directory.
    void writeLog(const QList<std::pair<QString, QString>>& rows)
    {
        QByteArray bytes;
        for (const auto& [time, ref] : rows)
            bytes += otherLine(time, ref);
        // Writing again replaces the file, which lets a test change the log during the day.
        station.write(QStringLiteral("l050324.sch"), bytes);
    }

    void at(int hours, int minutes, int seconds = 0)
    {
        // The day stays fixed, so only the time of day moves.
        clock.set(QDateTime(QDate(2024, 3, 5), QTime(hours, minutes, seconds)));
    }

    // The display names of a player's rows, in list order.
    QStringList rows(int player) const
    {
        QStringList names;
        for (int position = 0; position < players.listLength(player); ++position)
            names << tracks[players.slotAt(player, position)].description;
        return names;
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
    std::unique_ptr<zarvo::Catalogue> catalogue;
    zarvo::Players players;
    zarvo::CartPlayers cartDecks;
    zarvo::CartSet carts;
    zarvo::DatePickers pickers;
    QStringList reported;  // what the log told the error list
    zarvo::ScheduleLog log;
};
