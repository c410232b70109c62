/*
 * Exercises the drop targets that turn drags onto player rows and carts into programming. A
 * control drag names its source column and, for player rows, the row index it came from. A drop
 * row maps to a player and a position after counting that player's scroll. Search-result and file
 * drops are not programmed here; they are handed back through the recorded callbacks. The players,
 * the carts and both targets share the one fake engine, so effects are checked through player
 * descriptions, cart captions and cart deck play states.
 */
#include "players_fixture.h"

#include "player/players/cart_drop_target.h"
#include "player/players/cart_players.h"
#include "player/players/cart_set.h"
#include "player/players/player_drop_target.h"

#include <QPoint>

using namespace zarvo;

namespace {

// Both players and the carts on the one fake engine, with the drop targets of the
// player rows and the carts. Player 1 holds A to J (ten tracks, so it scrolls),
// Player 2 holds K.
class DropTargetsTest : public PlayersFixture
{
protected:
    // Each target takes its collaborators and callbacks as one brace list. The callbacks only
    // record the player or cart and the position they are given, with -1 as the position for a
    // cart's search drop, so the tests can compare where a drop was sent.
    DropTargetsTest()
        : cartDecks(engine),
          carts({errorLog, settings, cartDecks,
                 [this](int n) -> const CatalogueEntry* {
                     // Catalogue numbers start at 1: number 1 is entries[0], and 0 or a number
                     // past the catalogue's size gives null.
                     return n >= 1 && n <= int(entries.size()) ? &entries[size_t(n - 1)] : nullptr;
                 },
                 [] { return CartColours{}; }}),
          playerTarget({players, [this](int p, int pos) { searchDrops << QPoint(p, pos); },
                        [this](int p, int pos) { fileDrops << QPoint(p, pos); },
                        [] { return QStringLiteral("*Play*Player 1*"); }}),
          cartTarget({carts, players, [this](int cart) { searchDrops << QPoint(cart, -1); },
                      [this] { return selectedFile; }})
    {
        carts.load_carts();
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
            program(0, addSong(QString::fromLatin1(name), 60));
        program(1, addSong(QStringLiteral("K"), 60));
        // X stays out of both players; a test sets its number as the current entry before dropping
        // the catalogue entry.
        extra = addSong(QStringLiteral("X"), 60);
    }

    CartPlayers cartDecks;
    CartSet carts;
    PlayerDropTarget playerTarget;
    CartDropTarget cartTarget;
    QList<QPoint> searchDrops;
    QList<QPoint> fileDrops;
    QString selectedFile;
    int extra = 0;
};

} // namespace

TEST_F(DropTargetsTest, CatalogueEntriesAndTheBreakGoWhereTheRowShowsCountingTheScroll)
{
    // With Player 1 scrolled by 3, the drop on row 2 lands at position 5, which is where X is
    // found.
    players.Player_scroll_Change(0, 3);
    players.setLink_song(QString::number(extra));
    playerTarget.Drag_and_drop_to_player(2, ControlDrag{"SONG_CATALOG"});
    EXPECT_EQ(descriptions(0).indexOf("X"), 5);
    // Row 8 is position 1 of Player 2, which holds only K, so the break is appended and the
    // current entry is left as it was.
    playerTarget.Drag_and_drop_to_player(8, ControlDrag{kBreakDragBox});
    EXPECT_EQ(descriptions(1), (QStringList{"K", "<<--Break-->>"}));
    EXPECT_EQ(players.Link_song(), QString::number(extra));
    // The macro editor's command text becomes a script row.
    playerTarget.Drag_and_drop_to_player(8, ControlDrag{kMacroCommandText});
    // Dropping on position 1 again puts the script row before the break.
    EXPECT_EQ(descriptions(1), (QStringList{"K", "<<--Script-->>*Play*Player 1*", "<<--Break-->>"}));
    playerTarget.Drag_and_drop_to_player(8, ControlDrag{"MACRO_LIST"});
    EXPECT_EQ(players.listLength(1), 3);
    // Sources of other subsystems, and rows outside the players, change nothing.
    playerTarget.Drag_and_drop_to_player(0, ControlDrag{"LOG_TIME", 0});
    playerTarget.Drag_and_drop_to_player(14, ControlDrag{"SONG_CATALOG"});
    // The ten songs plus X.
    EXPECT_EQ(players.listLength(0), 11);
    EXPECT_EQ(players.listLength(1), 3);
}

TEST_F(DropTargetsTest, PlayerRowsMoveBetweenPlayersAndTheLockHoldsEveryDrop)
{
    // Row 3 of Player 1 (D) onto row 1 of Player 2.
    playerTarget.Drag_and_drop_to_player(8, ControlDrag{"SONG_DESCRIPTION", 3});
    EXPECT_EQ(descriptions(1), (QStringList{"K", "D"}));
    EXPECT_FALSE(descriptions(0).contains("D"));

    // With the lock refusing, neither the row move nor the search drop reaches anything.
    players.hooks().lockAllows = [] { return false; };
    playerTarget.Drag_and_drop_to_player(8, ControlDrag{"STATUS", 2});
    playerTarget.OLE_drag_drop_player(8, "Song_Search");
    EXPECT_EQ(descriptions(1), (QStringList{"K", "D"}));
    EXPECT_TRUE(searchDrops.isEmpty());
}

TEST_F(DropTargetsTest, SearchResultsAndFilesAreProgrammedAtTheRowButNeverOntoThePlayingTrack)
{
    players.Play_button_Click(0);
    // Player 1 is playing its first row. The file drop on row 0 is refused, but the search drop on
    // row 0 is still reported as (0, 0). Row 9 is position 2 of Player 2, and an unknown format
    // reports nothing.
    playerTarget.OLE_drag_drop_player(0, "Song_Search");
    playerTarget.OLE_drag_drop_player(9, "Song_Search");
    playerTarget.OLE_drag_drop_player(0, "Song_program");
    playerTarget.OLE_drag_drop_player(4, "Song_program");
    playerTarget.OLE_drag_drop_player(4, "something else");
    EXPECT_EQ(searchDrops, (QList<QPoint>{{0, 0}, {1, 2}}));
    EXPECT_EQ(fileDrops, (QList<QPoint>{{0, 4}}));
}

TEST_F(DropTargetsTest, APlayerRowDroppedOnACartMovesIntoItEvenWhenTheCartCannotTakeIt)
{
    // Index 2 of Player 1 is C, so dropping it loads cart 4 paused and takes C out of the player.
    cartTarget.dropControl(4, ControlDrag{"REF_NUMBER", 2});
    EXPECT_EQ(carts.cart(4).caption, "C");
    EXPECT_EQ(carts.cart(4).entryText, "music\\C.wav");
    EXPECT_EQ(cartDecks.Cart_player_playstate(4), CartPlayers::Paused);
    EXPECT_FALSE(descriptions(0).contains("C"));

    // Z's file exists but cannot be decoded: the cart is emptied, the row still leaves.
    program(0, addSong(QStringLiteral("Z"), 0), 2);
    // Z now sits where C was, so the same index 2 drags Z.
    ASSERT_EQ(descriptions(0).indexOf("Z"), 2);
    cartTarget.dropControl(4, ControlDrag{"DURATION", 2});
    EXPECT_EQ(carts.cart(4).caption, "Blank");
    EXPECT_FALSE(descriptions(0).contains("Z"));
}

TEST_F(DropTargetsTest, CartsTakeTheCatalogueEntryTheEmptyBoxSearchResultsAndFiles)
{
    players.setLink_song(QString::number(extra));
    // SONG_REF takes the current entry, which is X as set just above.
    cartTarget.dropControl(0, ControlDrag{"SONG_REF"});
    EXPECT_EQ(carts.cart(0).caption, "X");
    cartTarget.dropControl(0, ControlDrag{kEmptyCartBox});
    EXPECT_EQ(carts.cart(0).caption, "Blank");

    cartTarget.dropData(1, "Song_Search");
    EXPECT_EQ(searchDrops, (QList<QPoint>{{1, -1}}));

    cartTarget.dropData(2, "Song_program");  // nothing selected in the Files tab
    EXPECT_EQ(carts.cart(2).caption, "Blank");
    // A file from the Files tab has no catalogue entry, so the cart shows the file name and its
    // entry text stays empty.
    selectedFile = station.file("music/A.wav");
    cartTarget.dropData(2, "Song_program");
    EXPECT_EQ(carts.cart(2).caption, "A.wav");
    EXPECT_TRUE(carts.cart(2).entryText.isEmpty());
    EXPECT_EQ(cartDecks.Cart_player_playstate(2), CartPlayers::Paused);
}

TEST_F(DropTargetsTest, TheAutoBoxGoesToTheAutoProgramAtTheRowsPosition)
{
    QList<QPoint> autoDrops;
    // Only the players and the fifth callback are given; the other callbacks are left empty.
    PlayerDropTarget target({players, {}, {}, {}, {}, [&](int p, int pos) { autoDrops << QPoint(p, pos); }});
    players.Player_scroll_Change(0, 2);
    target.Drag_and_drop_to_player(1, ControlDrag{kAutoFillProgramEvent});
    target.Drag_and_drop_to_player(9, ControlDrag{kAutoFillProgramEvent});
    // Row 1 with a scroll of 2 gives position 3 of Player 1. Row 9 gives position 2 of Player 2,
    // which is not scrolled.
    EXPECT_EQ(autoDrops, (QList<QPoint>{QPoint(0, 3), QPoint(1, 2)}));
    players.hooks().lockAllows = [] { return false; };
    // A refusing lock stops the auto-program drop as well.
    target.Drag_and_drop_to_player(1, ControlDrag{kAutoFillProgramEvent});
    EXPECT_EQ(autoDrops.size(), 2);
}
