/*
 * Tests dropping a player row onto the catalogue: Drag_and_drop_to_Catalog gets the source
 * column's name and a visible row, and the song under that row should leave its player. Each case
 * refills both players, scrolls them, drops, and compares both lists with the full ones less the
 * expected description.
 */
#include "tests/player/players/players_fixture.h"

#include "player/players/catalogue_drop_target.h"

using namespace zarvo;

namespace {

// Both players hold ten songs, "1-0" to "1-9" and "2-0" to "2-9".
class CatalogueDropTargetTest : public PlayersFixture
{
protected:
    // Clearing first lets each case start from the same twenty programmed songs, whatever the
    // previous drop removed.
    void fill()
    {
        players.Query_clear_program(0, false);
        players.Query_clear_program(1, false);
        for (int player = 0; player < 2; ++player)
            for (int position = 0; position < 10; ++position)
                program(player, songs[size_t(player)][size_t(position)]);
    }

    CatalogueDropTargetTest()
    {
        for (int player = 0; player < 2; ++player)
            for (int position = 0; position < 10; ++position)
                songs[size_t(player)][size_t(position)] =
                    addSong(QStringLiteral("%1-%2").arg(player + 1).arg(position), 180);
    }

    std::array<std::array<int, 10>, 2> songs{};
    CatalogueDropTarget target{players};
};

struct DropCase
{
    const char* source;
    int row;
    std::array<int, 2> scroll;
    QString removed; // the description gone from its player; empty when nothing is
};

} // namespace

TEST_F(CatalogueDropTargetTest, ADroppedPlayerRowLeavesItsPlayer)
{
    // Rows 0 to 6 show player 1 and rows 7 to 13 show player 2, each shifted by its own scroll:
    // row 9 with player 2 scrolled by 4 gives 9 - 7 + 4 = 6, so "2-6" leaves. Column names match
    // in either case; another source, row -1 or 14, or a row past the list's end removes nothing.
    const QList<DropCase> cases = {
        {"SONG_DESCRIPTION", 2, {0, 0}, "1-2"},
        {"status", 0, {3, 0}, "1-3"},
        {"Remaining_Time", 6, {1, 0}, "1-7"},
        {"REF_NUMBER", 9, {0, 4}, "2-6"},
        {"duration", 7, {4, 0}, "2-0"},
        {"DURATION", 13, {0, 3}, "2-9"},
        {"Song_catalog", 2, {0, 0}, ""},
        {"SONG_DESCRIPTION", 14, {0, 0}, ""},
        {"SONG_DESCRIPTION", -1, {0, 0}, ""},
        {"SONG_DESCRIPTION", 6, {4, 0}, ""}, // the row shows nothing below the list's end
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " row " + std::to_string(c.row));
        fill();
        players.Player_scroll_Change(0, c.scroll[0]);
        players.Player_scroll_Change(1, c.scroll[1]);
        ASSERT_EQ(players.state(0).scrollValue, c.scroll[0]);
        ASSERT_EQ(players.state(1).scrollValue, c.scroll[1]);

        target.Drag_and_drop_to_Catalog(QString::fromLatin1(c.source), c.row);

        QStringList expected[2];
        for (int player = 0; player < 2; ++player)
            for (int position = 0; position < 10; ++position)
                expected[player] << QStringLiteral("%1-%2").arg(player + 1).arg(position);
        for (QStringList& list : expected)
            list.removeOne(c.removed);
        EXPECT_EQ(descriptions(0), expected[0]);
        EXPECT_EQ(descriptions(1), expected[1]);
    }
}
