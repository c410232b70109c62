// A cart on the real decks over the file backend: what it plays is heard in the WAV
// file the backend writes, at real-time pace.
#include "../players/tone_files.h"

#include "temp_station.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/file_backend.h"
#include "common/error_log.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/models/player_settings.h"
#include "player/players/audio_deck_engine.h"
#include "player/players/cart_set.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zarvo;

namespace {

// Runs the event loop with the player tick's first step (update_carts) every 100 ms.
void runTicks(CartSet& carts, int milliseconds, const std::function<bool()>& done = [] { return false; })
{
    // The overall deadline caps the wait, and done() can end it early. nextTick is re-armed after
    // every update_carts call, so ticks are at least 100 ms apart. The 1 ms sleep keeps the loop
    // from spinning.
    QDeadlineTimer deadline(milliseconds);
    QDeadlineTimer nextTick(100);
    while (!deadline.hasExpired() && !done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (nextTick.hasExpired()) {
            carts.update_carts();
            nextTick.setRemainingTime(100);
        }
        QThread::msleep(1);
    }
}

} // namespace

TEST(CartPlayback, ACartPlayedToItsEndIsReArmedAndPlaysItsItemAgainInFull)
{
    TempStation station;
    station.write(QStringLiteral("Jingles/j.wav"), toneWav(660, 1.0));
    CatalogueEntry jingle;
    jingle.display_name = QStringLiteral("Jingle");
    jingle.directory = station.path();
    jingle.relative_path = QStringLiteral("Jingles\\j.wav");

    ErrorLog errorLog(station.file(QStringLiteral("Errors Encountered.txt")), [] { return QDateTime::currentDateTime(); });
    PlayerSettings settings;
    auto output = std::make_unique<aurivo::AudioOutput>(std::make_unique<aurivo::FileBackend>(station.path() + "out"));
    // The output file's name is taken while the backend is still alive. The cast is needed because
    // backend() returns the base backend type.
    const QString heardFile = static_cast<aurivo::FileBackend&>(output->backend()).outputFile(0);
    auto engine = std::make_unique<AudioDeckEngine>(output.get());
    auto decks = std::make_unique<CartPlayers>(*engine);
    int plays = 0;
    const CartColours colours;
    // The catalogue lookup answers only entry 2, with the jingle. The played callback counts every
    // start.
    auto carts = std::make_unique<CartSet>(CartSet::Services{
        errorLog, settings, *decks, [&](int n) { return n == 2 ? &jingle : nullptr; }, [&] { return colours; },
        [&](const QString&, const QString&, bool, double) { ++plays; }});
    carts->load_carts();
    carts->program_track_from_Catalog_to_cart(0, 2);
    ASSERT_EQ(carts->cart(0).caption, QStringLiteral("Jingle"));
    // A freshly loaded cart shows the paused colour, meaning it stands armed.
    ASSERT_EQ(carts->cart(0).colour, colours.paused);

    carts->Cart_button_Click(0);
    EXPECT_EQ(carts->cart(0).colour, colours.playing);
    // Waits up to 5 s for the one-second item to stop playing.
    runTicks(*carts, 5000, [&] { return decks->Cart_player_playstate(0) != CartPlayers::Playing; });
    // Within a tick of its end the cart stands armed again.
    runTicks(*carts, 150);
    EXPECT_EQ(carts->cart(0).colour, colours.paused);
    EXPECT_EQ(decks->Cart_player_playstate(0), CartPlayers::Paused);
    // Half a second of quiet separates the two plays, which the gap check at the end relies on.
    runTicks(*carts, 500);

    carts->Cart_button_Click(0);
    EXPECT_EQ(carts->cart(0).colour, colours.playing);
    runTicks(*carts, 5000, [&] { return decks->Cart_player_playstate(0) != CartPlayers::Playing; });
    runTicks(*carts, 150);
    EXPECT_EQ(plays, 2);

    // Everything feeding the output is destroyed, carts first and output last, before its WAV file
    // is read.
    carts.reset();
    decks.reset();
    engine.reset();
    output.reset();
    int rate = 0;
    const std::vector<float> heard = readWavLeft(heardFile, &rate);
    ASSERT_GT(rate, 0);
    // Two bursts of the tone, each the whole second of the item, with silence between.
    const size_t window = size_t(rate / 100);
    std::vector<std::pair<double, double>> bursts;
    bool inBurst = false;
    // A burst opens on the first loud window after a quiet one, and its end moves forward with
    // each further loud window.
    for (size_t i = 0; i + window <= heard.size(); i += window) {
        const bool loud = toneLevel(heard, i, window, 660, rate) > 0.2;
        if (loud && !inBurst)
            bursts.push_back({double(i) / rate, 0});
        if (loud)
            bursts.back().second = double(i + window) / rate;
        inBurst = loud;
    }
    ASSERT_EQ(bursts.size(), 2u);
    for (const auto& [from, to] : bursts)
        EXPECT_NEAR(to - from, 1.0, 0.03);
    EXPECT_GT(bursts[1].first - bursts[0].second, 0.4);
}
