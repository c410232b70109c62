#pragma once

#include "fake_deck_engine.h"

#include "common/clock.h"
#include "common/error_log.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/models/error_list_model.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/players/media_players.h"
#include "player/players/players.h"
#include "player/players/track_table.h"
#include "tests/support/temp_station.h"

#include <gtest/gtest.h>

#include <deque>

// Both players over a fake deck engine, a manual clock and a small catalogue whose
// files exist in a temporary station. tick() is one 100 ms player tick; every tenth
// tick also runs the one-second timing recompute, as the log timer does.
class PlayersFixture : public ::testing::Test
{
protected:
    PlayersFixture()
        : clock(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0))),
          errorLog(station.file(QStringLiteral("Errors Encountered.txt")), [this] { return clock.now(); }),
          mediaPlayers(engine),
          players(zarvo::PlayersDependencies{settings, colours, stationClock, errorLog, errors, tracks, mediaPlayers,
                                             [this](int n) -> const zarvo::CatalogueEntry* {
                                                 return n >= 1 && n <= int(entries.size()) ? &entries[size_t(n - 1)]
                                                                                            : nullptr;
                                             }})
    {
        settings.edit([](zarvo::PlayerSettingsValues& v) {
            v.Use_volume = true;
            v.Song_fade_time = QStringLiteral("5");
        });
        zarvo::CatalogueEntry breakEntry;
        breakEntry.display_name = QStringLiteral("<<--Break-->>");
        breakEntry.relative_path = QStringLiteral("<<--Break-->>");
        breakEntry.directory = station.path();
        entries.push_back(breakEntry);
    }

    // A catalogue entry for an existing file whose deck length is `length` (0: the
    // file exists but cannot be decoded). Returns its entry number.
    int addSong(const QString& name, double length, double fade_out = 0, double talk_in = 0, double talk_out = 0)
    {
        const QString file = name + QStringLiteral(".wav");
        station.write(QStringLiteral("music/") + file, "x");
        if (length > 0)
            engine.setLengthOf(file, length);
        zarvo::CatalogueEntry entry;
        entry.display_name = name;
        entry.relative_path = QStringLiteral("music\\") + file;
        entry.directory = station.path();
        entry.catalog_no = QStringLiteral("C") + name;
        entry.duration = length > 0 ? length : 60;
        entry.fade_out = fade_out;
        entry.talk_in = talk_in;
        entry.talk_out = talk_out;
        entry.status = QStringLiteral("Loaded");
        entry.colour = 0x123456;
        entry.text_colour = 0x654321;
        entries.push_back(entry);
        return int(entries.size());
    }
    // A special row (program, auto or script) with its text as description and path.
    int addSpecial(const QString& text)
    {
        zarvo::CatalogueEntry entry;
        entry.display_name = text;
        entry.relative_path = text;
        entry.directory = station.path();
        entries.push_back(entry);
        return int(entries.size());
    }

    void program(int player, int entry, int position = -1)
    {
        players.setLink_song(QString::number(entry));
        players.Program_Track(player, position);
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            clock.advanceMs(100);
            engine.advance(0.1);
            players.quick_update(0);
            players.quick_update(1);
            if (++ticks % 10 == 0) {
                players.update_player_display_time(0);
                players.update_player_display_time(1);
            }
        }
    }

    // Ticks until `done` holds, at most `limit` ticks; returns the ticks taken or -1.
    template <typename Done>
    int tickUntil(Done done, int limit = 2000)
    {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (done())
                return i;
        }
        return -1;
    }

    QStringList descriptions(int player) const
    {
        QStringList names;
        for (int position = 0; position < players.listLength(player); ++position)
            names << tracks[players.slotAt(player, position)].description;
        return names;
    }
    const zarvo::PlayerTrack& at(int player, int position) const { return tracks[players.slotAt(player, position)]; }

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
    std::deque<zarvo::CatalogueEntry> entries;
    zarvo::Players players;
    int ticks = 0;
};
