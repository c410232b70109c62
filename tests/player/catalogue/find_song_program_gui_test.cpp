/*
 * Tests the search window's program buttons against both players. The fixture fills the result
 * list directly with one heading and two entries instead of running a search. It then selects rows
 * in the list's view and clicks buttons found by object name. The checks are on what reaches each
 * player's list and on the link song afterwards.
 */
#include "catalogue_files.h"
#include "tests/player/players/players_fixture.h"

#include "player/ui/catalogue/find_song_window.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

using namespace zarvo;

namespace {

// The search window over both players, its result list filled as a search would.
class FindSongProgramButtons : public PlayersFixture
{
protected:
    FindSongProgramButtons()
        : service(errorLog, {[this] { return catalogueStation.request({"0"}); },
                             [] { return false; },
                             [] { return QList<PlayedSong>(); },
                             {}}),
          window(service)
    {
        addSong(QStringLiteral("Alpha"), 180);
        addSong(QStringLiteral("Bravo"), 180);
        window.setPlayers(players, errorLog);
        // Row 0 is a heading as a search writes it, holding the negated number of the entry after
        // it. Rows 1 and 2 hold entries 2 and 3, the songs added above.
        QList<SongSearchRow> rows(3);
        rows[0].kind = SongSearchRow::Kind::Heading;
        rows[0].number = -2;
        rows[1].number = 2;
        rows[2].number = 3;
        window.results().setRows(rows);
    }

    void select(const QList<int>& rows)
    {
        auto* view = window.findChild<QTreeView*>(QStringLiteral("Find_results"));
        ASSERT_NE(view, nullptr);
        for (int row : rows)
            view->selectionModel()->select(window.results().index(row), QItemSelectionModel::Select);
    }

    void click(const char* name)
    {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // Members are built in declaration order, so service exists before window is constructed from
    // it.
    CatalogueStation catalogueStation;
    CatalogueService service;
    FindSongWindow window;
};

} // namespace

TEST_F(FindSongProgramButtons, EachButtonAppendsTheSelectedEntriesToItsPlayer)
{
    players.setLink_song(QStringLiteral("2"));
    // The rows are selected out of order, heading included, yet the player gets Alpha then Bravo.
    // Entries follow row order and the heading adds nothing.
    select({2, 0, 1});
    click("Find_Program_tracks_0");
    EXPECT_EQ(descriptions(0), QStringList({"Alpha", "Bravo"}));
    EXPECT_EQ(descriptions(1), QStringList());
    click("Find_Program_tracks_1");
    EXPECT_EQ(descriptions(1), QStringList({"Alpha", "Bravo"}));
    EXPECT_EQ(players.Link_song(), "2");
}
