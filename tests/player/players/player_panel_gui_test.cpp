/*
 * Drives a PlayerPanel for player 0 of PlayersFixture and reads its child widgets by object name.
 * It checks that the labels, read-outs and slider show what Players computes and that its buttons
 * act on the player. It also checks that the enlarged talk box covers no other visible widget, and
 * that holding a row's arrow shows that row's description.
 */
#include "players_fixture.h"

#include "player/ui/players/player_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

class PlayerPanelTest : public PlayersFixture
{
protected:
    // Finds a child by object name. A missing one fails the test with its name but still returns
    // null, which rowText turns into an empty string.
    template <typename W>
    W* child(const QString& name)
    {
        auto* w = panel.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString rowText(int screenRow, int column)
    {
        // Indexed by column; a row label is named prefix_row, so column 2 of screen row 0 is
        // "song_description_0".
        static const char* const names[] = {"", "ref_number", "song_description", "remaining_time", "Duration", "status"};
        auto* label = child<QLabel>(QStringLiteral("%1_%2").arg(QLatin1String(names[column])).arg(screenRow));
        return label ? label->text() : QString();
    }

    zarvo::PlayerPanel panel{players, 0};
};

TEST_F(PlayerPanelTest, PaintsTheRowsAndReadOutsTheCoreComputes)
{
    for (const char* name : {"A", "B", "C"})
        program(0, addSong(QString::fromLatin1(name), 180, 5, 10));
    // One timing recompute, as the one-second timer would run it, before the read-outs are
    // checked.
    players.update_player_display_time(0);
    EXPECT_EQ(rowText(0, 2), QStringLiteral("A"));
    // Column 1 shows the catalogue number, which addSong makes "C" followed by the name.
    EXPECT_EQ(rowText(1, 1), QStringLiteral("CB"));
    EXPECT_EQ(rowText(2, 3), QStringLiteral("00:03:00"));
    EXPECT_EQ(rowText(0, 5), QStringLiteral("Paused"));
    // Three tracks leave the fourth screen row blank.
    EXPECT_EQ(rowText(3, 2), QString());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Track_end_time"))->text(), QStringLiteral("00:08:50"));
    // The paused top track's 10 s talk-in time.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("Talk_Time_display"))->text(), QStringLiteral("00:10"));
}

TEST_F(PlayerPanelTest, ButtonsDriveThePlayer)
{
    program(0, addSong(QStringLiteral("A"), 30));
    // The <<Program>> button programs the entry number held in Link_song, so B goes in under A.
    players.setLink_song(QString::number(addSong(QStringLiteral("B"), 30)));
    child<QPushButton>(QStringLiteral("<<Program>>"))->click();
    EXPECT_EQ(players.listLength(0), 2);
    child<QPushButton>(QStringLiteral("Play"))->click();
    EXPECT_TRUE(engine.deck(0).playing);
    EXPECT_EQ(rowText(0, 5), QStringLiteral("Playing"));
    tick(20);
    EXPECT_EQ(child<QSlider>(QStringLiteral("progressbar1_0"))->value(), 20);
    child<QPushButton>(QStringLiteral("Select_Track_1"))->click();
    EXPECT_EQ(child<QPushButton>(QStringLiteral("Select_Track_1"))->text(), QStringLiteral("O"));
    child<QPushButton>(QStringLiteral("Stop"))->click();
    EXPECT_FALSE(engine.deck(0).playing);
    child<QPushButton>(QStringLiteral("<<Break>>"))->click();
    // With A and B still listed, the break row goes in below them at row 2.
    EXPECT_EQ(rowText(2, 2), QStringLiteral("<<--Break-->>"));
}

TEST_F(PlayerPanelTest, TheTalkBoxAtEverySizeCoversNothingAndClearsWithTheList)
{
    panel.resize(700, 320);
    panel.show();
    // Taken before the box grows, to show that enlarging it does not raise the panel's minimum
    // size.
    const QSize normalMinimum = panel.minimumSizeHint();
    auto* talk = child<QLineEdit>(QStringLiteral("Talk_Time_display"));
    const QRect normal = talk->geometry();
    // A paused top track with a talk-in time opens the presenter's window: enlarged.
    program(0, addSong(QStringLiteral("A"), 180, 5, 10));
    program(0, addSong(QStringLiteral("B"), 180, 5, 10));
    players.update_player_display_time(0);
    // Asserted, because the checks below only mean anything for the enlarged box.
    ASSERT_EQ(players.state(0).talkBoxSize, zarvo::TalkBoxSize::Enlarged);
    EXPECT_GT(talk->height(), normal.height());
    EXPECT_EQ(panel.minimumSizeHint(), normalMinimum);

    // Nothing the presenter reads or presses lies under it.
    const QRect box(talk->mapTo(&panel, QPoint(0, 0)), talk->size());
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        // The box itself, widgets that contain it, widgets inside it and hidden widgets are left
        // out of the overlap check.
        if (w == talk || w->isAncestorOf(talk) || talk->isAncestorOf(w) || !w->isVisible())
            continue;
        const QRect other(w->mapTo(&panel, QPoint(0, 0)), w->size());
        EXPECT_FALSE(box.intersects(other)) << w->objectName().toStdString() << " " << w->metaObject()->className();
    }

    // Cleared, the box empties by the next second's recompute.
    players.Clear_button_Click(0);
    players.update_player_display_time(0);
    EXPECT_EQ(talk->text(), QString());
    // Emptied, the box also returns to its normal size.
    EXPECT_EQ(talk->geometry().size(), normal.size());
}

TEST_F(PlayerPanelTest, HoldingARowsArrowShowsItsDescription)
{
    panel.resize(700, 320);
    panel.show();
    program(0, addSong(QStringLiteral("First song"), 180));
    program(0, addSong(QStringLiteral("Second song"), 180));
    auto* information = child<QLabel>(QStringLiteral("information"));
    auto* arrow = child<QPushButton>(QStringLiteral("Track_properties_1"));
    EXPECT_FALSE(information->isVisible());

    // The signals are emitted directly, as holding and letting go of the button would.
    arrow->pressed();
    EXPECT_TRUE(information->isVisible());
    EXPECT_EQ(information->text(), QStringLiteral("Second song"));
    // The description label must lie wholly inside the panel and have some height.
    EXPECT_TRUE(panel.rect().contains(information->geometry()));
    EXPECT_GT(information->height(), 0);
    arrow->released();
    EXPECT_FALSE(information->isVisible());

    // An empty row has nothing to show.
    child<QPushButton>(QStringLiteral("Track_properties_5"))->pressed();
    EXPECT_FALSE(information->isVisible());
}
