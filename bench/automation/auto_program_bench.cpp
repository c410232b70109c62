// "Run" of a 24-hour plan against a full catalogue: a timed station ident every hour
// with a category fill between, over 200,000 entries in 200 categories. Prints the run
// time and how many idents started within their deviations.

#include "common/clock.h"
#include "common/day_number.h"
#include "common/error_log.h"
#include "player/automation/auto_program.h"
#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_builder.h"
#include "player/core/date_pickers.h"
#include "player/models/error_list_model.h"
#include "player/models/player_colours.h"
#include "player/models/player_settings.h"
#include "player/players/audio_deck_engine.h"
#include "player/players/media_players.h"
#include "player/players/players.h"
#include "player/players/track_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>

using namespace zarvo;

namespace {

constexpr int kCategories = 200;
// 200 times 999 is 199,800 songs; with the 199 idents that makes 199,999 entries.
constexpr int kPerCategory = 999;  // with the idents and the break: 200,000 entries
// Seconds allowed either side of each ident's planned start; the count below adds 0.5 s of slack.
constexpr double kDeviation = 60;

Catalogue buildCatalogue(const QString& directory)
{
    // A fixed seed gives the same song lengths, 150 to 330 s, on every run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> seconds(150, 330);
    CatalogueBuilder builder(0);
    builder.startGroup(directory);
    for (int c = 0; c < kCategories; ++c) {
        for (int i = 0; i < kPerCategory; ++i) {
            CatalogueRecord record;
            // Names are zero-padded to three and four digits: c = 7 gives "Music007\\", and i = 42
            // gives "Song 0042.mp3".
            record.catagory = QStringLiteral("Music%1\\").arg(c, 3, 10, QLatin1Char('0'));
            record.fname = QStringLiteral("Song %1.mp3").arg(i, 4, 10, QLatin1Char('0'));
            record.information.duration = QTime(0, 0).addSecs(seconds(random)).toString(QStringLiteral("hh:mm:ss"));
            // Every fourth song gets "4" for timesPerDay; the rest leave it empty.
            record.information.timesPerDay = i % 4 == 0 ? QStringLiteral("4") : QString();
            builder.add(record);
        }
    }
    // kCategories - 1 gives 199 idents, numbered 0 to 198; only 0 to 24 are planned below.
    for (int i = 0; i < kCategories - 1; ++i) {
        CatalogueRecord ident;
        ident.catagory = QStringLiteral("Idents\\");
        ident.fname = QStringLiteral("Ident %1.wav").arg(i);
        ident.information.duration = QStringLiteral("00:00:20");
        builder.add(ident);
    }
    return builder.finish();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.path() + QLatin1Char('/');
    QElapsedTimer build;
    build.start();
    Catalogue catalogue = buildCatalogue(base + QStringLiteral("music/"));
    std::printf("catalogue: %d entries, %d category rows, built in %.0f ms\n", catalogue.No_of_entries(),
                catalogue.No_of_catagories(), double(build.nsecsElapsed()) / 1e6);

    // A fixed day on a manual clock makes the run independent of the real time.
    const QDateTime day(QDate(2026, 12, 14), QTime(0, 0));
    ManualClock clock(day);
    PlayerSettings settings;
    StationClock stationClock(clock, settings);
    settings.edit([](PlayerSettingsValues& v) { v.off_line_check_box = true; });
    PlayerColours colours;
    ErrorLog errorLog(base + QStringLiteral("errors.txt"), [&] { return clock.now(); });
    ErrorListModel errors;
    TrackTable tracks;
    AudioDeckEngine engine(nullptr);
    MediaPlayers decks(engine);
    DatePickers pickers;
    Players players(PlayersDependencies{settings, colours, stationClock, errorLog, errors, tracks, decks,
                                        [&](int n) { return catalogue.hasEntry(n) ? &catalogue.entry(n) : nullptr; }});
    QStringList loaded;
    AutoProgram autoProgram(AutoProgram::Services{
        errorLog, errors, settings, pickers, clock, [&] { return clock.now(); }, base, players,
        [&]() -> Catalogue& { return catalogue; }, [&](const QString& file, int, int) { loaded << file; }});
    // Seeded so the fills choose the same songs on every run.
    autoProgram.random().seed(2026);

    // Ident h at h:00, the hour's category in effect from then on; the last ident at 24:00.
    const QString deviation = QString::number(kDeviation);
    std::vector<double> planned;
    // Hours 0 to 24 give 25 idents and 24 fills; the break after the last ident leaves it with no
    // fill after it.
    for (int hour = 0; hour <= 24; ++hour) {
        const double moment = dayNumberFromDateTime(day.addSecs(3600 * hour));
        // The ident's catalogue number goes in as the link song just before the entry that uses it
        // is added.
        players.setLink_song(QString::number(catalogue.findSong(QStringLiteral("Idents\\Ident %1.wav").arg(hour), false)));
        autoProgram.Add_track_to_Auto_program(AutoProgramAddition::entry(deviation, deviation, moment, false, 0));
        planned.push_back(moment);
        if (hour == 24)
            break;
        // Hour h fills from category h * 7 mod 200, so hour 3 fills from "Music021".
        autoProgram.Add_track_to_Auto_program(AutoProgramAddition::fill(
            AutoProgramAddition::Kind::CategoryFill,
            QStringLiteral("Music%1").arg(hour * 7 % kCategories, 3, 10, QLatin1Char('0')), base + QStringLiteral("music/"),
            AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, moment, true, 0));
    }

    QElapsedTimer timer;
    timer.start();
    // Only the run itself is timed, not the planning above.
    const QStringList lines = autoProgram.Auto_program_run(base + AutoProgram::kWorkFileName, -1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;

    // When each ident starts, played back to back from the first at midnight.
    int ident = 0;
    int within = 0;
    double worst = 0;
    // Replays the lines back to back from the first planned moment, in fractions of a day.
    double at = planned.front();
    for (const QString& line : lines) {
        const CatalogueEntry& entry = catalogue.entry(catalogue.findSong(line, false));
        if (line.startsWith(QLatin1String("Idents\\"))) {
            // Offset in seconds is the day fraction times 86400; 0.0001 day is 8.64 s.
            const double off = (at - planned[size_t(ident)]) * 86400;
            worst = std::max(worst, std::fabs(off));
            within += std::fabs(off) <= kDeviation + 0.5 ? 1 : 0;
            ++ident;
        }
        // Each line moves the clock by its duration less its fade-out, turned from seconds into a
        // fraction of a day.
        at += (entry.duration - entry.fade_out) / 86400;
    }
    std::printf("run: %.1f ms for %lld lines (goal: at most 1000 ms)\n", ms, static_cast<long long>(lines.size()));
    // Brackets are the gaps between consecutive idents, one fewer than the idents counted.
    std::printf("idents: %d of %d within +/-%.0f s (brackets: %d), worst %.1f s off\n", within, ident, kDeviation,
                ident - 1, worst);
    std::printf("messages: %lld lines in Errors_list\n", static_cast<long long>(errors.entries().size()));
    return 0;
}
