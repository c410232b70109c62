/*
 * Tests CartSet's nine carts over a fake deck engine. The fixture supplies a three-entry catalogue
 * and records each reported start and each cart whose device is set. The tests cover loading a
 * catalogue entry, clicks that toggle play and pause, the update_carts tick that re-arms a
 * finished or stopped cart, and emptying a cart. They also cover stream carts' state labels,
 * measuring a file's length once through the probe deck, and the captions and entries the cart
 * files see.
 */
#include "../players/fake_deck_engine.h"

#include "temp_station.h"

#include "common/error_log.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/players/cart_set.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zarvo;

namespace {

struct PlayedCall
{
    QString file;
    QString catNo;
    bool sponsor;
    double length;
};

// Nine carts on the fake engine; entry 2 is a 12 s jingle that exists, entry 3 a file
// that does not.
class Carts : public ::testing::Test
{
protected:
    // Members are initialised in their declared order: station before errorLog, engine before
    // decks, and everything carts uses before carts. Reordering the fields would hand carts or
    // decks unconstructed objects.
    Carts()
        : errorLog(station.file("Errors Encountered.txt"), [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); }),
          decks(engine),
          carts({errorLog, settings, decks,
                 [this](int n) -> const CatalogueEntry* {
                     // Catalogue numbers are 1-based indexes into entries. Zero or any number past
                     // the end gives nullptr.
                     return n >= 1 && n <= int(entries.size()) ? &entries[size_t(n - 1)] : nullptr;
                 },
                 [] { return CartColours{}; },
                 [this](const QString& f, const QString& c, bool s, double l) { played.push_back({f, c, s, l}); },
                 [this](int cart) { devicesSet.push_back(cart); }})
    {
        entries.resize(3);
        // Entry 1 has only the break name and no file.
        entries[0].display_name = "<<--Break-->>";
        entries[1] = entry("Jingle One", "Jingles\\j1.wav");
        // The engine is given no length for gone.wav, which is how the fixture stands in for a
        // missing file.
        entries[2] = entry("Gone", "Jingles\\gone.wav");
        // The fake engine's path uses forward slashes: "/st/" plus Jingles\j1.wav, as the deck
        // file checks below expect.
        engine.setLengthOf("/st/Jingles/j1.wav", 12);
        carts.load_carts();
    }

    static CatalogueEntry entry(const QString& name, const QString& path)
    {
        CatalogueEntry e;
        e.display_name = name;
        e.directory = "/st/";
        e.relative_path = path;
        return e;
    }
    // Cart n's deck sits at kFirstCartDeck + n in the engine's numbering.
    const FakeDeckEngine::Deck& deck(int cart) const { return engine.deck(kFirstCartDeck + cart); }

    TempStation station;
    ErrorLog errorLog;
    PlayerSettings settings;
    FakeDeckEngine engine;
    CartPlayers decks;
    std::vector<CatalogueEntry> entries;
    std::vector<PlayedCall> played;
    std::vector<int> devicesSet;
    CartSet carts;
    const CartColours colours{};
};

} // namespace

TEST_F(Carts, StartUpLeavesEveryCartBlankOnItsDevice)
{
    // load_carts in the constructor sets the device of each of the nine carts, in cart order.
    EXPECT_EQ(devicesSet, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(carts.cart(i).caption, QStringLiteral("Blank"));
        EXPECT_EQ(carts.cart(i).time, QStringLiteral("00:00:00"));
        EXPECT_EQ(carts.cart(i).colour, colours.stopped);
    }
}

TEST_F(Carts, LoadingArmsTheCartOrLeavesItBlankWhenTheFileIsMissing)
{
    carts.program_track_from_Catalog_to_cart(0, 2);
    EXPECT_EQ(carts.cart(0).caption, QStringLiteral("Jingle One"));
    EXPECT_EQ(carts.cart(0).entryText, QStringLiteral("Jingles\\j1.wav"));
    EXPECT_EQ(carts.cart(0).colour, colours.paused);
    EXPECT_EQ(deck(0).file, QStringLiteral("/st/Jingles/j1.wav"));
    EXPECT_EQ(decks.Cart_player_playstate(0), CartPlayers::Paused);

    // Loading a missing file over an armed cart blanks it and unloads its deck.
    carts.program_track_from_Catalog_to_cart(0, 3);
    EXPECT_EQ(carts.cart(0).caption, QStringLiteral("Blank"));
    EXPECT_EQ(carts.cart(0).entryText, QString());
    EXPECT_EQ(carts.cart(0).time, QStringLiteral("00:00:00"));
    EXPECT_EQ(carts.cart(0).colour, colours.stopped);
    EXPECT_TRUE(deck(0).file.isEmpty());
}

TEST_F(Carts, ClicksToggleBetweenPlayAndPauseAndEachStartIsRecorded)
{
    // Clicking an empty cart starts nothing and reports nothing.
    carts.Cart_button_Click(4); // empty: nothing
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(deck(4).playCalls, 0);

    carts.program_track_from_Catalog_to_cart(4, 2);
    carts.Cart_button_Click(4);
    EXPECT_TRUE(deck(4).playing);
    EXPECT_EQ(carts.cart(4).colour, colours.playing);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, QStringLiteral("/st/Jingles/j1.wav"));
    // The catalogue number is empty because the entry has none. The length of 12 s comes from the
    // engine.
    EXPECT_EQ(played[0].catNo, QString());
    EXPECT_FALSE(played[0].sponsor);
    EXPECT_DOUBLE_EQ(played[0].length, 12);

    engine.advance(4);
    carts.updateCartTimes();
    // After 4 s of a 12 s item, the cart shows 8 s remaining.
    EXPECT_EQ(carts.cart(4).time, QStringLiteral("00:00:08"));

    carts.Cart_button_Click(4);
    EXPECT_FALSE(deck(4).playing);
    EXPECT_EQ(carts.cart(4).colour, colours.paused);
    // A tick after a pause keeps the paused colour, and the deck stays at the 4 s it reached.
    carts.update_carts();
    EXPECT_EQ(carts.cart(4).colour, colours.paused);
    EXPECT_EQ(carts.cart(4).label, QStringLiteral("File"));
    EXPECT_DOUBLE_EQ(deck(4).position, 4);
}

TEST_F(Carts, ACartPlayedToItsEndIsReArmedOnTheNextTickAndPlaysAgain)
{
    carts.program_track_from_Catalog_to_cart(2, 2);
    carts.Cart_button_Click(2);
    // 13 s runs past the 12 s end, so the deck stops by itself.
    engine.advance(13);
    EXPECT_EQ(decks.Cart_player_playstate(2), CartPlayers::Stopped);

    // The next tick re-arms the stopped cart as paused. The following click then starts it from 0
    // and reports a second play.
    carts.update_carts();
    EXPECT_EQ(carts.cart(2).colour, colours.paused);
    EXPECT_EQ(decks.Cart_player_playstate(2), CartPlayers::Paused);

    carts.Cart_button_Click(2);
    EXPECT_TRUE(deck(2).playing);
    EXPECT_DOUBLE_EQ(deck(2).position, 0);
    EXPECT_EQ(played.size(), 2u);
    engine.advance(5);
    // Still playing 5 s into the second play, so it is not cut short.
    EXPECT_TRUE(deck(2).playing);
}

TEST_F(Carts, StopPaintsStoppedUntilTheNextTickAndEmptyUnloads)
{
    carts.program_track_from_Catalog_to_cart(1, 2);
    carts.Cart_button_Click(1);
    // After Stop the cart shows the stopped colour only until the next tick, which re-arms it as
    // paused.
    carts.Stop_cart_Click(1);
    EXPECT_FALSE(deck(1).playing);
    EXPECT_EQ(carts.cart(1).colour, colours.stopped);
    carts.update_carts();
    EXPECT_EQ(carts.cart(1).colour, colours.paused);

    carts.Empty_cart_button_Click(1);
    EXPECT_EQ(carts.cart(1).caption, QStringLiteral("Blank"));
    EXPECT_EQ(carts.cart(1).time, QStringLiteral("00:00:00"));
    EXPECT_EQ(carts.cart(1).colour, colours.stopped);
    EXPECT_TRUE(deck(1).file.isEmpty());
    // An emptied cart has nothing to re-arm, so the tick leaves it stopped.
    carts.update_carts();
    EXPECT_EQ(carts.cart(1).colour, colours.stopped);
}

TEST_F(Carts, AStreamCartShowsItsConnectionAndCannotBePaused)
{
    carts.loadStream(6, QStringLiteral("HTTP://radio.example/live"));
    EXPECT_TRUE(carts.isStreamCart(6));
    carts.update_carts();
    EXPECT_EQ(carts.cart(6).label, QStringLiteral("Press Play to connect"));

    carts.Cart_button_Click(6);
    ASSERT_EQ(played.size(), 1u);
    carts.update_carts();
    EXPECT_EQ(carts.cart(6).label, QStringLiteral("Connection Playing"));
    EXPECT_EQ(carts.cart(6).colour, colours.playing);

    // A second click on a playing stream neither pauses it nor reports another start.
    carts.Cart_button_Click(6);
    EXPECT_EQ(decks.Cart_player_playstate(6), CartPlayers::Playing);
    EXPECT_EQ(carts.cart(6).colour, colours.playing);
    EXPECT_EQ(played.size(), 1u);

    const struct {
        int state;
        const char* label;
    } labels[] = {{2, "Connection Paused"}, {1, "Playing Stopped"}, {7, "Waiting for connection"}, {5, ""}};
    for (const auto& l : labels) {
        decks.setPlaystate(6, l.state);
        carts.update_carts();
        EXPECT_EQ(carts.cart(6).label, QString::fromLatin1(l.label)) << l.state;
    }
}

TEST_F(Carts, TheLengthIsMeasuredOncePerFile)
{
    carts.program_track_from_Catalog_to_cart(3, 2);
    EXPECT_DOUBLE_EQ(decks.Cart_player_duration(3), 12);
    // Clearing the probe deck's file does not change the 12 s answer, because the length was kept
    // rather than measured again.
    engine.setFileName(kProbeDeck, QString());
    EXPECT_DOUBLE_EQ(decks.Cart_player_duration(3), 12);
    EXPECT_TRUE(engine.deck(kProbeDeck).file.isEmpty());

    engine.setLengthOf("/st/Jingles/j2.wav", 30);
    // A new file is measured afresh, giving 30 s.
    decks.Cart_player_filename(3, "/st/Jingles/j2.wav");
    EXPECT_DOUBLE_EQ(decks.Cart_player_duration(3), 30);
}

TEST_F(Carts, CartFilesSeeTheCaptionsAndEntries)
{
    carts.program_track_from_Catalog_to_cart(0, 2);
    EXPECT_EQ(carts.cartCaption(0), QStringLiteral("Jingle One"));
    EXPECT_EQ(carts.cartEntryText(0), QStringLiteral("Jingles\\j1.wav"));
    carts.Empty_cart(0);
    EXPECT_EQ(carts.cartCaption(0), QStringLiteral("Blank"));
    EXPECT_EQ(carts.cartEntryText(0), QString());
}
