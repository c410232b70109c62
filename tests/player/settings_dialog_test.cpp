#include "player/core/settings_dialog.h"

#include "player/core/station.h"
#include "player/services/password_list.h"
#include "temp_station.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// The dialog over its own settings, with every outside action recorded in order.
class SettingsDialogTest : public ::testing::Test
{
protected:
    SettingsDialogTest()
        : dialog({settings, [this] { return lockOpen; }, [this] { return passwordAnswered; },
                  [this] { actions << "reload"; }, [this] { actions << "pattern"; }, [this] { actions << "colours"; },
                  [this] {
                      actions << "save";
                      return saveWorks;
                  }}),
          messages(&dialog, &SettingsDialog::message)
    {
    }

    QStringList list(SearchList which) const { return settings.values().Search_dir_listbox[which]; }
    void setList(SearchList which, const QStringList& entries)
    {
        settings.edit([&](PlayerSettingsValues& v) { v.Search_dir_listbox[which] = entries; });
    }
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().first().toString(); }

    PlayerSettings settings;
    bool lockOpen = true;
    bool passwordAnswered = true;
    bool saveWorks = true;
    QStringList actions;
    SettingsDialog dialog;
    QSignalSpy messages;
};

} // namespace

TEST_F(SettingsDialogTest, DirectoriesGoInWithOneTrailingSeparatorUntilTheListHoldsFifty)
{
    EXPECT_TRUE(dialog.addDirectory(SongSearchList, "/music/pop"));
    EXPECT_TRUE(dialog.addDirectory(SongSearchList, "/music/rock/"));
    EXPECT_TRUE(dialog.mergeDirectory("/music/jingles"));
    EXPECT_TRUE(dialog.addDirectory(LogSearchList, "/logs"));
    EXPECT_EQ(list(SongSearchList), (QStringList{"/music/pop/", "/music/rock/", "*/music/jingles/"}));
    EXPECT_EQ(list(LogSearchList), QStringList{"/logs/"});
    EXPECT_TRUE(messages.isEmpty());

    QStringList fifty;
    for (int i = 0; i < 50; ++i)
        fifty << QStringLiteral("/music/%1/").arg(i);
    for (SearchList which : {SongSearchList, LogSearchList, ExtensionList})
        setList(which, fifty);
    // The 51st entry, whichever way it comes, is refused with the message.
    EXPECT_FALSE(dialog.addDirectory(SongSearchList, "/music/new"));
    EXPECT_FALSE(dialog.mergeDirectory("/music/new"));
    EXPECT_FALSE(dialog.addDirectory(LogSearchList, "/logs/new"));
    EXPECT_FALSE(dialog.addExtension("ogg"));
    EXPECT_EQ(messages.size(), 4);
    EXPECT_EQ(lastMessage(), "Can't Add Any More Search Reached Max of 50");
    for (SearchList which : {SongSearchList, LogSearchList, ExtensionList})
        EXPECT_EQ(list(which), fifty);
}

TEST_F(SettingsDialogTest, ExtensionsAreKeptBareAndThePlayedDirectoryEndsInASeparator)
{
    for (const char* typed : {"mp3", " *.ogg ", ".flac", "", "  *. "})
        dialog.addExtension(typed);
    EXPECT_EQ(list(ExtensionList), (QStringList{"mp3", "ogg", "flac"}));
    dialog.setPlayedFileDirectory("/srv/played");
    EXPECT_EQ(settings.values().Played_file_dir, "/srv/played/");
}

TEST_F(SettingsDialogTest, DeleteTakesEverySelectedEntryAndTheArrowsMoveOneEntryWithinTheList)
{
    setList(LogSearchList, {"a", "b", "c", "d", "e"});
    dialog.deleteEntries(LogSearchList, {1, 3});
    EXPECT_EQ(list(LogSearchList), (QStringList{"a", "c", "e"}));

    struct Case
    {
        QList<int> selected;
        bool up;
        QStringList after;
        std::optional<int> selectedAfter;
    };
    const Case cases[] = {
        {{1}, true, {"b", "a", "c"}, 0},
        {{1}, false, {"a", "c", "b"}, 2},
        {{0}, true, {"a", "b", "c"}, 0},   // the top entry does not go up
        {{2}, false, {"a", "b", "c"}, 2},  // the bottom entry does not go down
        {{0, 1}, false, {"a", "b", "c"}, std::nullopt},
        {{}, true, {"a", "b", "c"}, std::nullopt},
    };
    for (const Case& c : cases) {
        setList(SongSearchList, {"a", "b", "c"});
        const std::optional<int> selection =
            c.up ? dialog.moveUp(SongSearchList, c.selected) : dialog.moveDown(SongSearchList, c.selected);
        EXPECT_EQ(list(SongSearchList), c.after) << c.selected.size() << c.up;
        EXPECT_EQ(selection, c.selectedAfter) << c.selected.size() << c.up;
    }
}

TEST_F(SettingsDialogTest, TheClosingButtonsKeepEveryEditAndDifferInWhatElseTheyDo)
{
    struct Case
    {
        void (SettingsDialog::*button)();
        QStringList actions;
    };
    const Case cases[] = {
        {&SettingsDialog::OK_Click, {"pattern"}},
        {&SettingsDialog::Cancel_Click, {"pattern"}},
        {&SettingsDialog::Apply_Click, {"reload", "pattern", "colours"}},
        {&SettingsDialog::Save_Click, {"save", "pattern"}},
    };
    for (const Case& c : cases) {
        actions.clear();
        dialog.Settings_Button_Click();
        dialog.Setting_tab_Click(SettingsPage::Miscellanious);
        ASSERT_TRUE(dialog.isOpen());
        settings.edit([](PlayerSettingsValues& v) { v.Song_fade_time = "8"; });
        (dialog.*c.button)();
        EXPECT_EQ(actions, c.actions);
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_EQ(dialog.page(), SettingsPage::SearchDirectories);
        EXPECT_EQ(settings.values().Song_fade_time, "8");
        settings.edit([](PlayerSettingsValues& v) { v.Song_fade_time = "5"; });
    }
    EXPECT_TRUE(messages.isEmpty());

    // A save that fails says so, and the dialog still closes.
    saveWorks = false;
    dialog.Settings_Button_Click();
    dialog.Save_Click();
    EXPECT_EQ(lastMessage(), "Can't Save config");
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(SettingsDialogTest, TheLockKeepsTheDialogShutAndThePasswordQuestionGuardsItsPage)
{
    lockOpen = false;
    dialog.Settings_Button_Click();
    EXPECT_FALSE(dialog.isOpen());
    lockOpen = true;
    dialog.Settings_Button_Click();
    EXPECT_TRUE(dialog.isOpen());

    passwordAnswered = false;
    dialog.Setting_tab_Click(SettingsPage::AudioCards);
    dialog.Setting_tab_Click(SettingsPage::Passwords);
    EXPECT_EQ(dialog.page(), SettingsPage::SearchDirectories);
    passwordAnswered = true;
    dialog.Setting_tab_Click(SettingsPage::Passwords);
    EXPECT_EQ(dialog.page(), SettingsPage::Passwords);
}

TEST_F(SettingsDialogTest, PasswordsGoThroughThePasswordListAndAFullListIsTold)
{
    EXPECT_TRUE(dialog.addPassword("  studio one "));
    // A blank password would let a cancelled question in.
    EXPECT_FALSE(dialog.addPassword("   "));
    ASSERT_EQ(settings.values().password_list_box.size(), 1);
    EXPECT_TRUE(passwordListed(settings, "studio one"));
    EXPECT_TRUE(messages.isEmpty());

    settings.edit([](PlayerSettingsValues& v) {
        v.password_list_box.clear();
        for (int i = 0; i < 50; ++i)
            v.password_list_box << QStringLiteral("plain%1").arg(i);
    });
    EXPECT_FALSE(dialog.addPassword("one more"));
    EXPECT_EQ(lastMessage(), "Can't Add Any More Search Reached Max of 50");
    dialog.deletePasswords({3, 4, 5});
    EXPECT_EQ(settings.values().password_list_box.size(), 47);
    EXPECT_EQ(settings.values().password_list_box[3], "plain6");
}

TEST(SettingsDialogStationTest, SaveSettingsWritesTheFileOrReportsThatItCouldNot)
{
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    station.Form_Load();
    SettingsDialog& dialog = station.settingsDialog();
    QSignalSpy messages(&dialog, &SettingsDialog::message);

    dialog.Settings_Button_Click();
    dialog.addExtension("ogg");
    dialog.Save_Click();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(dir.read("player.ini").contains("PLAYABLE_EXTENSION=ogg\r\n"));
    EXPECT_EQ(station.window().filePattern(), "*.ogg");

    // A directory where the file should be: the save cannot replace it.
    QFile::remove(dir.file("player.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("player.ini"));
    dialog.Settings_Button_Click();
    dialog.Save_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().first().toString(), "Can't Save config");
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(SettingsDialogTest, ColoursAreAddedOnlyOnceChosenAndEveryChangeIsApplied)
{
    EXPECT_FALSE(dialog.addColour("Play colour", std::nullopt));
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(dialog.addColour(" Play colour ", 255u));
    EXPECT_TRUE(dialog.addColour("Break colour", 65280u));
    EXPECT_EQ(settings.values().Colour_List_box, (QStringList{"Play colour=255", "Break colour=65280"}));
    dialog.deleteColours({0});
    EXPECT_EQ(settings.values().Colour_List_box, QStringList{"Break colour=65280"});
    EXPECT_EQ(actions, (QStringList{"colours", "colours", "colours"}));
}
