#include "player/ui/settings/funct_form.h"

#include "player/core/settings_dialog.h"
#include "player/core/station.h"
#include "player/played/played_material.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"
#include "player/ui/form1.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class FunctFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.Form_Load();
        dialog()->setMessageBox([this](const QString& text) { messages << text; });
        form.show();
    }

    FunctForm* dialog() const { return form.functForm(); }
    void openDialog() { form.settingsButton()->click(); }
    QStringList shown(QListWidget* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
    QStringList messages;
};

} // namespace

TEST_F(FunctFormTest, SettingsOpensTheDialogUnlessTheLockRefusesAndItClosesOnItsFirstPage)
{
    station.players().hooks().lockAllows = [] { return false; };
    openDialog();
    EXPECT_FALSE(dialog()->isVisible());
    station.players().hooks().lockAllows = nullptr;
    openDialog();
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(dialog()->isEnabled());
    EXPECT_EQ(dialog()->settingTab()->count(), 5);
    EXPECT_EQ(dialog()->settingTab()->tabText(2), "Miscellanious");

    dialog()->settingTab()->setCurrentIndex(4);
    EXPECT_EQ(dialog()->pages()->currentIndex(), 4);
    dialog()->button("OK_button")->click();
    EXPECT_FALSE(dialog()->isVisible());
    openDialog();
    EXPECT_EQ(dialog()->settingTab()->currentIndex(), 0);
    EXPECT_EQ(dialog()->pages()->currentIndex(), 0);
}

TEST_F(FunctFormTest, EditsTakeEffectAtOnceSurviveCancelAndFollowChangesFromElsewhere)
{
    openDialog();
    QLineEdit* fade = dialog()->edit("Song_fade_time");
    ASSERT_NE(fade, nullptr);
    fade->selectAll();
    QTest::keyClicks(fade, "9");
    EXPECT_EQ(station.settings().values().Song_fade_time, "9");
    dialog()->checkBox("Bold Player Fonts")->click();
    EXPECT_TRUE(station.settings().values().Bold_fonts);
    dialog()->button("Cancel_button")->click();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(station.settings().values().Song_fade_time, "9");
    EXPECT_FALSE(dir.read("player.ini").contains("SONG_FADE_TIME= 9"));

    station.settings().edit([](PlayerSettingsValues& v) {
        v.Stream_port = "8000";
        v.Scoll_player = true;
    });
    EXPECT_EQ(dialog()->edit("Stream_port")->text(), "8000");
    EXPECT_TRUE(dialog()->checkBox("Allow Scrolling in player")->isChecked());

    openDialog();
    dialog()->button("Save_button")->click();
    EXPECT_TRUE(dir.read("player.ini").contains("SONG_FADE_TIME= 9\r\n"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FunctFormTest, TheTreeDirectoryGoesIntoTheListsAndTheArrowsKeepTheMovedEntrySelected)
{
    for (const char* sub : {"music/pop", "music/rock"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(sub));
    station.settings().edit([](PlayerSettingsValues& v) { v.Search_dir_listbox[SongSearchList].clear(); });
    openDialog();
    dialog()->setTreeDirectory(dir.path() + "music/pop");
    dialog()->button("Add_0")->click();
    dialog()->setTreeDirectory(dir.path() + "music/rock");
    dialog()->button("Merge_0")->click();
    QListWidget* songs = dialog()->searchList(SongSearchList);
    EXPECT_EQ(shown(songs), (QStringList{dir.path() + "music/pop/", "*" + dir.path() + "music/rock/"}));
    EXPECT_EQ(station.settings().values().Search_dir_listbox[SongSearchList], shown(songs));

    songs->item(1)->setSelected(true);
    dialog()->button("Up_0")->click();
    EXPECT_EQ(shown(songs).first(), "*" + dir.path() + "music/rock/");
    EXPECT_TRUE(songs->item(0)->isSelected());
    EXPECT_FALSE(songs->item(1)->isSelected());
    dialog()->button("Del_0")->click();
    EXPECT_EQ(shown(songs), QStringList{dir.path() + "music/pop/"});

    dialog()->edit("Extension_text")->setText("*.ogg");
    dialog()->button("Add_2")->click();
    EXPECT_EQ(shown(dialog()->searchList(ExtensionList)), QStringList{"ogg"});

    station.settings().edit([](PlayerSettingsValues& v) {
        v.Search_dir_listbox[LogSearchList].clear();
        for (int i = 0; i < 50; ++i)
            v.Search_dir_listbox[LogSearchList] << QStringLiteral("/logs/%1/").arg(i);
    });
    dialog()->button("Add_1")->click();
    EXPECT_EQ(messages, QStringList{"Can't Add Any More Search Reached Max of 50"});
    EXPECT_EQ(dialog()->searchList(LogSearchList)->count(), 50);
}

TEST_F(FunctFormTest, AutoRecoverClearPlayedListAndASaveThatFails)
{
    openDialog();
    QCheckBox* autoRecover = dialog()->checkBox("Auto Recover");
    ASSERT_NE(autoRecover, nullptr);
    EXPECT_FALSE(autoRecover->isChecked());
    autoRecover->click();
    EXPECT_TRUE(station.programLists().Auto_recover());
    // Switching it on writes the players' recovery files at once.
    EXPECT_TRUE(dir.read("player1.prg").startsWith("AUTO RECOVER=1\r\n"));

    station.playedMaterial().write_to_played_file("pop\\song.mp3", "", false, 180);
    ASSERT_FALSE(station.playedMaterial().played_songs_list().rows().empty());
    dialog()->button("Clear_played")->click();
    EXPECT_TRUE(station.playedMaterial().played_songs_list().rows().empty());

    QFile::remove(dir.file("player.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("player.ini"));
    dialog()->button("Save_button")->click();
    EXPECT_EQ(messages, QStringList{"Can't Save config"});
    EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(FunctFormTest, AColourIsChosenAddedAndDeletedAndEachChangeRecoloursThePlayers)
{
    openDialog();
    dialog()->setColourChooser([](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); });
    dialog()->colourNames()->setCurrentText("Stopped colour");
    dialog()->button("Add_colour")->click();  // nothing chosen yet
    EXPECT_TRUE(station.settings().values().Colour_List_box.isEmpty());
    dialog()->colourButton()->click();
    dialog()->button("Add_colour")->click();
    EXPECT_EQ(station.settings().values().Colour_List_box, QStringList{"Stopped colour=255"});
    EXPECT_EQ(station.colours().Stopped_colour, 255u);
    dialog()->colourList()->item(0)->setSelected(true);
    dialog()->button("Delete_colour")->click();
    EXPECT_TRUE(station.settings().values().Colour_List_box.isEmpty());
    EXPECT_EQ(station.colours().Stopped_colour, PlayerColours{}.Stopped_colour);
}
