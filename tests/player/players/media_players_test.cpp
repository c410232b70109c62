/*
 * Checks MediaPlayers over a FakeDeckEngine. It keeps its own record of the play state it last
 * gave each deck and does not read the engine. It passes file, position and volume calls through,
 * reports end of media with deckEnded, and keeps no record for the probe deck. The last test
 * checks that InitDevices copies the engine's device lists, and that set_player_device gives
 * player decks their player's slot and cart decks their own slot.
 */
#include "fake_deck_engine.h"

#include "player/players/media_players.h"
#include "player/players/output_devices.h"

#include <gtest/gtest.h>

using zarvo::MediaPlayers;

class MediaPlayersTest : public ::testing::Test
{
protected:
    // Lengths are keyed by file name, so loading "/m/a.wav" on any deck reports 20 s.
    MediaPlayersTest() { engine.setLengthOf(QStringLiteral("a.wav"), 20); }

    FakeDeckEngine engine;
    MediaPlayers decks{engine};
};

TEST_F(MediaPlayersTest, RecordsTheStateThePlayersGaveEachDeck)
{
    decks.media_player_filename(2, QStringLiteral("/m/a.wav"));
    // Given "*Ret*", the call returns the file already set instead of loading a new one.
    EXPECT_EQ(decks.media_player_filename(2, QStringLiteral("*Ret*")), QStringLiteral("/m/a.wav"));
    EXPECT_EQ(decks.media_player_duration(2), 20);
    decks.media_player_play(2);
    EXPECT_EQ(decks.media_player_playstate(2), MediaPlayers::StatePlaying);
    decks.media_player_pause(2);
    EXPECT_EQ(decks.media_player_playstate(2), MediaPlayers::StatePaused);
    decks.media_player_play(2);
    decks.media_player_Cancel(2);
    EXPECT_EQ(decks.media_player_playstate(2), MediaPlayers::StateStopped);
    EXPECT_FALSE(engine.deck(2).playing);
}

TEST_F(MediaPlayersTest, TheRecordedStateIsNotTheEngines)
{
    decks.media_player_filename(0, QStringLiteral("/m/a.wav"));
    decks.media_player_play(0);
    engine.pause(0);  // behind the players' back
    // The record changes only through the players' own calls, so it still says Playing.
    EXPECT_EQ(decks.media_player_playstate(0), MediaPlayers::StatePlaying);
}

TEST_F(MediaPlayersTest, TheProbeDeckPlaysWithoutARecordedState)
{
    decks.media_player_filename(zarvo::kProbeDeck, QStringLiteral("/m/a.wav"));
    decks.media_player_play(zarvo::kProbeDeck);
    EXPECT_TRUE(engine.deck(zarvo::kProbeDeck).playing);
    // Play reached the engine, but the probe deck keeps no record and reads as Stopped.
    EXPECT_EQ(decks.media_player_playstate(zarvo::kProbeDeck), MediaPlayers::StateStopped);
}

TEST_F(MediaPlayersTest, EndOfMediaRecordsStopped)
{
    int ended = -1;
    QObject::connect(&decks, &MediaPlayers::deckEnded, [&](int deck) { ended = deck; });
    decks.media_player_filename(1, QStringLiteral("/m/a.wav"));
    decks.media_player_play(1);
    // 25 s runs past the 20 s length, so the engine ends the media; the signal names deck 1 and
    // the record becomes Stopped.
    engine.advance(25);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(decks.media_player_playstate(1), MediaPlayers::StateStopped);
}

TEST_F(MediaPlayersTest, PositionReadsWithMinusOneAndSeeksOtherwise)
{
    decks.media_player_filename(3, QStringLiteral("/m/a.wav"));
    EXPECT_EQ(decks.media_player_currentposition(3, 7.25), 7.25);
    // Any value but -1 seeks and returns the position; -1 only reads it.
    EXPECT_EQ(decks.media_player_currentposition(3, -1), 7.25);
}

TEST_F(MediaPlayersTest, MuteKeepsTheStoredLevel)
{
    decks.media_player_volume(0, -1200);
    decks.media_player_mute(0, true);
    EXPECT_EQ(engine.deck(0).volume, -10000);
    decks.media_player_volume(0, -300);  // stored, not applied while muted
    EXPECT_EQ(engine.deck(0).volume, -10000);
    decks.media_player_mute(0, false);
    // Unmuting applies the last stored level, -300, not the -1200 that was in force when mute
    // began.
    EXPECT_EQ(engine.deck(0).volume, -300);
}

TEST(OutputDevices, ListsChooseTheDefaultAndDecksFollowTheirSlot)
{
    FakeDeckEngine engine;
    engine.devices_ = {QStringLiteral("Card A"), QStringLiteral("Default"), QStringLiteral("Card B")};
    const auto lists = zarvo::InitDevices(engine);
    EXPECT_EQ(lists.outputs, engine.devices_);
    EXPECT_EQ(lists.inputs, engine.inputs_);
    // Each choice is 1, the index of "Default" in the output list.
    for (int choice : lists.outputChoice)
        EXPECT_EQ(choice, 1);

    zarvo::PlayerSettingsValues settings;
    settings.devicesbox[1] = QStringLiteral("card b");  // "Play 2"
    settings.devicesbox[2 + 4] = QStringLiteral("Card A");  // "Cart 5"
    settings.devicesbox[2 + 5] = QStringLiteral("Gone");    // "Cart 6"
    // Decks 0 and 1 follow slot 0, which is empty and takes the default, 1. Decks 2 and 3 follow
    // slot 1, matched to "Card B" whatever its case, index 2. With the last argument 1 the deck
    // number is a cart: cart 4 finds "Card A", index 0, and cart 5's "Gone" is not listed, so it
    // falls back to the default.
    for (int deck = 0; deck < 4; ++deck)
        zarvo::set_player_device(engine, settings, deck, 0);
    zarvo::set_player_device(engine, settings, 4, 1);
    zarvo::set_player_device(engine, settings, 5, 1);
    EXPECT_EQ(engine.deck(0).device, 1);
    EXPECT_EQ(engine.deck(1).device, 1);
    EXPECT_EQ(engine.deck(2).device, 2);
    EXPECT_EQ(engine.deck(3).device, 2);
    EXPECT_EQ(engine.deck(zarvo::kFirstCartDeck + 4).device, 0);
    EXPECT_EQ(engine.deck(zarvo::kFirstCartDeck + 5).device, 1);
}
