/*
 * Checks that FindSongProgram turns the selected rows of a song search into programming. Entry
 * rows go into a player at a position or at its end, while headings, separators, repeated indexes
 * and indexes outside the rows are passed over. A cart target loads only the first entry. Selected
 * indexes point into the rows and are applied in the rows' order, not the selection's. After each
 * call the current entry, Link_song, is back as it was, even when a row's entry is gone from the
 * catalogue.
 */
#include "tests/player/players/players_fixture.h"

#include "player/players/find_song_program.h"
#include "player/players/program_list_target.h"

using namespace zarvo;

namespace {

// Search results over the fixture's catalogue: a heading, three songs, a separator, a
// second heading and a fourth song, as Find_song_sub lays them out.
class FindSongProgramTest : public PlayersFixture
{
protected:
    FindSongProgramTest() : programmer(players, errorLog)
    {
        for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"})
            addSong(QString::fromLatin1(name), 180);
        // Entries: 1 break, 2 Alpha, 3 Bravo, 4 Charlie, 5 Delta, 6 Echo, 7 Foxtrot.
        rows = {row(SongSearchRow::Kind::Heading, -2),   row(SongSearchRow::Kind::Entry, 2),
                row(SongSearchRow::Kind::Entry, 3),      row(SongSearchRow::Kind::Entry, 4),
                row(SongSearchRow::Kind::Separator, -5), row(SongSearchRow::Kind::Heading, -5),
                row(SongSearchRow::Kind::Entry, 5)};
    }

    // Builds a row from a kind and a number: entry rows carry their catalogue number, while
    // headings and separators here carry a negative one.
    static SongSearchRow row(SongSearchRow::Kind kind, int number)
    {
        SongSearchRow result;
        result.kind = kind;
        result.number = number;
        return result;
    }

    FindSongProgram programmer;
    QList<SongSearchRow> rows;
};

// A position of -1 appends. Targets 0 and 1 are the players; target 2 is the first cart, so a
// programmer without carts leaves every player list unchanged.
struct ProgramCase
{
    const char* name;
    QList<int> selected;
    int position;
    int target;
    QStringList expected; // the target player's list afterwards
};

} // namespace

TEST_F(FindSongProgramTest, SelectedEntriesGoIntoThePlayerInListOrder)
{
    // Each case starts from Player 1 holding Echo, Foxtrot and Player 2 holding Echo.
    const QList<ProgramCase> cases = {
        {"append to player 1, heading skipped", {0, 1, 3}, -1, 0, {"Echo", "Foxtrot", "Alpha", "Charlie"}},
        {"append to player 2", {6, 2}, -1, 1, {"Echo", "Bravo", "Delta"}},
        {"insert keeps list order", {1, 2, 3}, 1, 0, {"Echo", "Alpha", "Bravo", "Charlie", "Foxtrot"}},
        {"insert at the top", {3, 6}, 0, 1, {"Charlie", "Delta", "Echo"}},
        {"position past the end appends", {2, 6}, 9, 0, {"Echo", "Foxtrot", "Bravo", "Delta"}},
        {"position at the end appends", {2}, 2, 0, {"Echo", "Foxtrot", "Bravo"}},
        {"separators and headings alone add nothing", {0, 4, 5}, -1, 0, {"Echo", "Foxtrot"}},
        {"repeated and out-of-range indexes", {2, 2, -1, 99}, -1, 1, {"Echo", "Bravo"}},
        {"without carts a cart target changes no player", {1, 2}, -1, 2, {"Echo", "Foxtrot"}},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both players and then programming catalogue numbers 6 (Echo) and 7 (Foxtrot)
        // gives each case the same start.
        players.Query_clear_program(0, false);
        players.Query_clear_program(1, false);
        program(0, 6);
        program(0, 7);
        program(1, 6);
        ASSERT_EQ(descriptions(0), QStringList({"Echo", "Foxtrot"}));
        ASSERT_EQ(descriptions(1), QStringList({"Echo"}));

        programmer.Find_song_program(rows, c.selected, c.position, c.target);

        // Target 1 is checked on Player 2, and targets 0 and 2 are checked on Player 1; the other
        // player must keep its starting list.
        const int shown = c.target == 1 ? 1 : 0;
        EXPECT_EQ(descriptions(shown), c.expected);
        EXPECT_EQ(descriptions(1 - shown), shown == 0 ? QStringList({"Echo"}) : QStringList({"Echo", "Foxtrot"}));
    }
}

TEST_F(FindSongProgramTest, TheNotFoundRowProgramsNothing)
{
    // A NotFound row whose number is one past the catalogue programs nothing and logs no error.
    const QList<SongSearchRow> notFound = {row(SongSearchRow::Kind::NotFound, int(entries.size()) + 1)};
    programmer.Find_song_program(notFound, {0}, -1, 0);
    EXPECT_EQ(players.listLength(0), 0);
    EXPECT_EQ(errors.rowCount(), 0);
}

TEST_F(FindSongProgramTest, TheCurrentEntryIsRestored)
{
    const QList<QString> links = {QStringLiteral("3"), QString(), QStringLiteral("abc")};
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        players.setLink_song(link);
        // Rows 1 and 6 add Alpha and Delta to Player 1 on each of the three passes, which the last
        // check counts.
        programmer.Find_song_program(rows, {1, 6}, -1, 0);
        EXPECT_EQ(players.Link_song(), link);
        // A failing row (an entry the catalogue no longer has) restores it too.
        const QList<SongSearchRow> gone = {row(SongSearchRow::Kind::Entry, 500)};
        // Catalogue number 500 is past the end of the catalogue, so this row fails.
        programmer.Find_song_program(gone, {0}, -1, 1);
        EXPECT_EQ(players.Link_song(), link);
    }
    // Three passes of Alpha and Delta; the failing row targeted Player 2, so it adds nothing here.
    EXPECT_EQ(descriptions(0), QStringList({"Alpha", "Delta", "Alpha", "Delta", "Alpha", "Delta"}));
}

namespace {

// Records what the carts are asked to load.
class RecordingCarts : public ProgramListCarts
{
public:
    // Only programCart matters; captions and entry text come back empty, and emptying a cart does
    // nothing.
    QString cartCaption(int) const override { return {}; }
    QString cartEntryText(int) const override { return {}; }
    void Empty_cart(int) override {}
    void programCart(int cart, int entry) override { loads.append({cart, entry}); }

    QList<std::pair<int, int>> loads;
};

} // namespace

TEST_F(FindSongProgramTest, ACartTakesOnlyTheFirstSelectedEntry)
{
    RecordingCarts carts;
    // With carts given, targets from 2 up address carts: target 2 loads cart 0 and target 10 loads
    // cart 8.
    FindSongProgram withCarts(players, errorLog, &carts);
    const struct
    {
        QList<int> selected;
        int target;
        QList<std::pair<int, int>> loads;
    } cases[] = {
        {{3, 0, 6, 1}, 2, {{0, 2}}}, // heading skipped, first entry row in list order
        {{6, 4}, 10, {{8, 5}}},      // the last cart
        {{4, 5}, 3, {}},             // only a separator and a heading
    };
    // In {3, 0, 6, 1} the first entry row in list order is row 1, Alpha, catalogue number 2. The
    // position of 3 plays no part in a cart load.
    for (const auto& c : cases) {
        carts.loads.clear();
        withCarts.Find_song_program(rows, c.selected, 3, c.target);
        EXPECT_EQ(carts.loads, c.loads);
    }
    // Cart targets leave both players empty.
    EXPECT_EQ(players.listLength(0), 0);
    EXPECT_EQ(players.listLength(1), 0);
}
