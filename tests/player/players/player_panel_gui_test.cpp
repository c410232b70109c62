#include "players_fixture.h"

#include "player/ui/players/player_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

class PlayerPanelTest : public PlayersFixture
{
protected:
    template <typename W>
    W* child(const QString& name)
    {
        auto* w = panel.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString rowText(int screenRow, int column)
    {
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
    players.update_player_display_time(0);
    EXPECT_EQ(rowText(0, 2), QStringLiteral("A"));
    EXPECT_EQ(rowText(1, 1), QStringLiteral("CB"));
    EXPECT_EQ(rowText(2, 3), QStringLiteral("00:03:00"));
    EXPECT_EQ(rowText(0, 5), QStringLiteral("Paused"));
    EXPECT_EQ(rowText(3, 2), QString());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Track_end_time"))->text(), QStringLiteral("00:08:50"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("Talk_Time_display"))->text(), QStringLiteral("00:10"));
}

TEST_F(PlayerPanelTest, ButtonsDriveThePlayer)
{
    program(0, addSong(QStringLiteral("A"), 30));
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
    EXPECT_EQ(rowText(2, 2), QStringLiteral("<<--Break-->>"));
}

TEST_F(PlayerPanelTest, TheEnlargedTalkBoxStandsOverTheLowestRowsWithoutGrowingThePanel)
{
    panel.resize(700, 320);
    panel.show();
    const QSize normalMinimum = panel.minimumSizeHint();
    auto* talk = child<QLineEdit>(QStringLiteral("Talk_Time_display"));
    const QRect normal = talk->geometry();
    // A paused top track with a talk-in time opens the presenter's window: enlarged.
    program(0, addSong(QStringLiteral("A"), 180, 5, 10));
    players.update_player_display_time(0);
    ASSERT_EQ(players.state(0).talkBoxSize, zarvo::TalkBoxSize::Enlarged);
    EXPECT_GT(talk->height(), normal.height());
    // Over the lowest rows' times, clear of the transport buttons.
    const QRect lowestStatus = child<QLabel>(QStringLiteral("status_6"))->geometry();
    EXPECT_EQ(talk->geometry().bottomRight(), lowestStatus.bottomRight());
    EXPECT_FALSE(talk->geometry().intersects(child<QPushButton>(QStringLiteral("Next"))->geometry()));
    EXPECT_EQ(panel.minimumSizeHint(), normalMinimum);
}
