/*
 * Tests SettingsDialog with its outside work replaced by callbacks: whether the lock is open, how
 * the password question is answered, and four actions that append their names to a list, the save
 * action also returning whether it worked. While the dialog is open, edits go into a draft of the
 * settings. OK, Apply and Save put the draft in force and each runs its own set of actions; Cancel
 * drops the draft. Lists are capped at fifty entries and texts outside Windows-1252 are refused
 * with a message. Two tests run the dialog inside a Station to check the saved player.ini and the
 * station clock.
 */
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
    // The braces give the settings, the lock check, the password answer, then the reload, pattern,
    // colours and save callbacks in that order; each callback reads the fixture's fields when
    // called, so a test can flip them between calls.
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

    // Reads the settings in force, not the dialog's draft.
    QStringList list(SearchList which) const { return settings.values().Search_dir_listbox[which]; }
    void setList(SearchList which, const QStringList& entries)
    {
        settings.edit([&](PlayerSettingsValues& v) { v.Search_dir_listbox[which] = entries; });
    }
    // The first argument of the latest message signal, or an empty string when none was sent.
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().first().toString(); }

    PlayerSettings settings;
    bool lockOpen = true;
    bool passwordAnswered = true;
    bool saveWorks = true;
    QStringList actions;
    // Members are built in declaration order, so dialog comes after the settings and flags it
    // uses, and messages after dialog because the spy attaches to it.
    SettingsDialog dialog;
    QSignalSpy messages;
};

} // namespace

TEST_F(SettingsDialogTest, DirectoriesGoInWithOneTrailingSeparatorUntilTheListHoldsFifty)
{
    // No dialog is opened here, and the lists read back from the settings in force show the
    // additions at once.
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
    // Each of the four refusals emits the message once, and no list changes.
    EXPECT_EQ(messages.size(), 4);
    EXPECT_EQ(lastMessage(), "Can't Add Any More Search Reached Max of 50");
    for (SearchList which : {SongSearchList, LogSearchList, ExtensionList})
        EXPECT_EQ(list(which), fifty);
}

TEST_F(SettingsDialogTest, ExtensionsAreKeptBareAndThePlayedDirectoryEndsInASeparator)
{
    // Spaces and a leading "*." or "." are stripped, and an entry left empty is dropped, so five
    // inputs give three entries.
    for (const char* typed : {"mp3", " *.ogg ", ".flac", "", "  *. "})
        dialog.addExtension(typed);
    EXPECT_EQ(list(ExtensionList), (QStringList{"mp3", "ogg", "flac"}));
    dialog.setPlayedFileDirectory("/srv/played");
    EXPECT_EQ(settings.values().Played_file_dir, "/srv/played/");
}

TEST_F(SettingsDialogTest, DeleteTakesEverySelectedEntryAndTheArrowsMoveOneEntryWithinTheList)
{
    setList(LogSearchList, {"a", "b", "c", "d", "e"});
    // Indices refer to the list before deletion: removing 1 and 3 from a to e leaves a, c and e.
    dialog.deleteEntries(LogSearchList, {1, 3});
    EXPECT_EQ(list(LogSearchList), (QStringList{"a", "c", "e"}));

    struct Case
    {
        QList<int> selected;
        bool up;
        QStringList after;
        std::optional<int> selectedAfter;
    };
    // A move returns the moved entry's new index, or nullopt unless exactly one entry is selected;
    // at either end the list and the index stay as they were.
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

TEST_F(SettingsDialogTest, OkApplyAndSavePutTheEditsInForceCancelDropsThemAndEachDoesItsOwnWork)
{
    struct Case
    {
        // A pointer to member lets one loop press each button on the same dialog.
        void (SettingsDialog::*button)();
        QStringList actions;
        bool kept;
    };
    const Case cases[] = {
        {&SettingsDialog::OK_Click, {"pattern"}, true},
        {&SettingsDialog::Cancel_Click, {}, false},
        {&SettingsDialog::Apply_Click, {"reload", "pattern", "colours"}, true},
        {&SettingsDialog::Save_Click, {"save", "pattern"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions.join(",").toStdString());
        // Each round starts from the same settings in force, so the rounds do not depend on one
        // another.
        settings.edit([](PlayerSettingsValues& v) {
            v.Song_fade_time = "5";
            v.Search_dir_listbox[SongSearchList] = {"/music/"};
        });
        actions.clear();
        dialog.Settings_Button_Click();
        dialog.Setting_tab_Click(SettingsPage::Miscellanious);
        ASSERT_TRUE(dialog.isOpen());
        dialog.draft().edit([](PlayerSettingsValues& v) { v.Song_fade_time = "8"; });
        ASSERT_TRUE(dialog.addDirectory(SongSearchList, "/more"));
        // Shown in the dialog, not yet in force; a change made elsewhere meanwhile stays.
        EXPECT_EQ(dialog.draft().values().Song_fade_time, "8");
        EXPECT_EQ(settings.values().Song_fade_time, "5");
        EXPECT_EQ(list(SongSearchList), QStringList{"/music/"});
        // The draft follows the settings in force for fields it has not edited: a flag set outside
        // the dialog shows in the draft and survives whichever button is pressed.
        settings.edit([](PlayerSettingsValues& v) { v.off_line_check_box = true; });
        EXPECT_TRUE(dialog.draft().values().off_line_check_box);

        (dialog.*c.button)();
        EXPECT_EQ(actions, c.actions);
        EXPECT_FALSE(dialog.isOpen());
        // Every button closes the dialog and sets the page back to SearchDirectories.
        EXPECT_EQ(dialog.page(), SettingsPage::SearchDirectories);
        EXPECT_EQ(settings.values().Song_fade_time, c.kept ? "8" : "5");
        EXPECT_EQ(list(SongSearchList), c.kept ? (QStringList{"/music/", "/more/"}) : QStringList{"/music/"});
        EXPECT_EQ(dialog.draft().values(), settings.values()) << "the dialog shows what is in force";
        EXPECT_TRUE(settings.values().off_line_check_box);
        settings.edit([](PlayerSettingsValues& v) { v.off_line_check_box = false; });
    }
    EXPECT_TRUE(messages.isEmpty());

    // A save that fails says so, and the dialog still closes.
    saveWorks = false;
    // When the save callback returns false, Save emits the message and still closes the dialog.
    dialog.Settings_Button_Click();
    dialog.Save_Click();
    EXPECT_EQ(lastMessage(), "Can't Save config");
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(SettingsDialogTest, TheLockKeepsTheDialogShutAndThePasswordQuestionGuardsItsPage)
{
    // With the lock shut, Settings_Button_Click leaves the dialog closed.
    lockOpen = false;
    dialog.Settings_Button_Click();
    EXPECT_FALSE(dialog.isOpen());
    lockOpen = true;
    dialog.Settings_Button_Click();
    EXPECT_TRUE(dialog.isOpen());

    passwordAnswered = false;
    dialog.Setting_tab_Click(SettingsPage::AudioCards);
    dialog.Setting_tab_Click(SettingsPage::Passwords);
    // After the refused password the page reads SearchDirectories, even though AudioCards was
    // chosen just before.
    EXPECT_EQ(dialog.page(), SettingsPage::SearchDirectories);
    passwordAnswered = true;
    dialog.Setting_tab_Click(SettingsPage::Passwords);
    EXPECT_EQ(dialog.page(), SettingsPage::Passwords);
}

TEST_F(SettingsDialogTest, PasswordsGoThroughThePasswordListAndAFullListIsTold)
{
    // Surrounding spaces are trimmed before the entry is listed, so passwordListed finds it as
    // "studio one".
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
    // Deleting indices 3, 4 and 5 from plain0 to plain49 leaves 47 entries, with plain6 moved to
    // index 3.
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
    // The file holds the extension bare, with a CR LF line end, while the window's file pattern
    // gains the "*." prefix.
    EXPECT_TRUE(dir.read("player.ini").contains("PLAYABLE_EXTENSION=ogg\r\n"));
    EXPECT_EQ(station.window().filePattern(), "*.ogg");

    // A directory where the file should be: the save cannot replace it.
    QFile::remove(dir.file("player.ini"));
    // A directory named player.ini makes the write fail, which the Station's save reports as a
    // failed save.
    ASSERT_TRUE(QDir(dir.path()).mkdir("player.ini"));
    dialog.Settings_Button_Click();
    dialog.Save_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().first().toString(), "Can't Save config");
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(SettingsDialogTest, ColoursAreAddedOnlyOnceChosenAndAppliedWhenTheEditsGoIntoForce)
{
    dialog.Settings_Button_Click();
    // A colour with no value chosen is refused; names are trimmed and stored in the draft as
    // name=value.
    EXPECT_FALSE(dialog.addColour("Play colour", std::nullopt));
    EXPECT_TRUE(dialog.addColour(" Play colour ", 255u));
    EXPECT_TRUE(dialog.addColour("Break colour", 65280u));
    EXPECT_EQ(dialog.draft().values().Colour_List_box, (QStringList{"Play colour=255", "Break colour=65280"}));
    EXPECT_TRUE(actions.isEmpty());
    // Apply_colour_Click puts the colour list in force and runs only the colours action, leaving
    // the dialog open.
    dialog.Apply_colour_Click();
    EXPECT_EQ(settings.values().Colour_List_box, (QStringList{"Play colour=255", "Break colour=65280"}));
    EXPECT_EQ(actions, QStringList{"colours"});
    EXPECT_TRUE(dialog.isOpen());

    // The deletion stays in the draft until OK, which then runs colours and pattern.
    dialog.deleteColours({0});
    EXPECT_EQ(settings.values().Colour_List_box, (QStringList{"Play colour=255", "Break colour=65280"}));
    actions.clear();
    dialog.OK_Click();
    EXPECT_EQ(settings.values().Colour_List_box, QStringList{"Break colour=65280"});
    EXPECT_EQ(actions, (QStringList{"colours", "pattern"}));
}

TEST_F(SettingsDialogTest, ATextOutsideTheSettingsFileCodePageIsRefusedWithTheReason)
{
    dialog.Settings_Button_Click();
    // The directory is refused because its text falls outside Windows-1252; the message quotes the
    // text with its trailing separator, names the code page and the file, and quotes the first
    // character that does not fit.
    EXPECT_FALSE(dialog.addDirectory(SongSearchList, "/music/\u0141\u00f3d\u017a"));
    EXPECT_TRUE(lastMessage().contains("\"/music/\u0141\u00f3d\u017a/\""));
    EXPECT_TRUE(lastMessage().contains("Windows-1252"));
    EXPECT_TRUE(lastMessage().contains("player.ini"));
    EXPECT_TRUE(lastMessage().contains("\"\u0141\""));
    EXPECT_FALSE(dialog.mergeDirectory("/music/\u0141\u00f3d\u017a"));
    EXPECT_FALSE(dialog.addDirectory(LogSearchList, "/logs/\u65e5\u672c"));
    EXPECT_FALSE(dialog.addExtension("\u266b"));
    EXPECT_FALSE(dialog.setPlayedFileDirectory("/srv/\u0141\u00f3d\u017a"));
    EXPECT_FALSE(dialog.acceptsText("Caf\u00e9 \U0001F3B5"));
    EXPECT_TRUE(lastMessage().contains("\"\U0001F3B5\"")) << "a character beyond the first plane is named whole";
    dialog.OK_Click();
    // OK after nothing but refusals leaves the settings equal to a default PlayerSettingsValues.
    EXPECT_EQ(settings.values(), PlayerSettingsValues{}) << "nothing went in";

    // Windows-1252 has the accented letters of western Europe.
    dialog.Settings_Button_Click();
    EXPECT_TRUE(dialog.addDirectory(SongSearchList, "/music/Caf\u00e9 \u00c5rhus"));
    // The euro sign is also in Windows-1252.
    EXPECT_TRUE(dialog.acceptsText("\u20ac 5"));
    dialog.OK_Click();
    EXPECT_EQ(list(SongSearchList), QStringList{"/music/Caf\u00e9 \u00c5rhus/"});
}

TEST(SettingsDialogStationTest, ACancelledTimeShiftNeverMovesTheClockAndIsNotSaved)
{
    TempStation dir;
    const QDateTime start(QDate(2024, 6, 1), QTime(9, 0, 0));
    ManualClock clock{start};
    Station station{dir.path(), clock};
    station.Form_Load();
    SettingsDialog& dialog = station.settingsDialog();
    // Opens the dialog on the Miscellanious page and types the shift into the draft only.
    const auto typeTimeShift = [&](const QString& seconds) {
        dialog.Settings_Button_Click();
        dialog.Setting_tab_Click(SettingsPage::Miscellanious);
        dialog.draft().edit([seconds](PlayerSettingsValues& v) { v.Time_shift = seconds; });
    };

    typeTimeShift("30");
    EXPECT_EQ(dialog.draft().values().Time_shift, "30");
    EXPECT_EQ(station.stationTime(), start) << "not in force while the dialog is open";
    dialog.Cancel_Click();
    EXPECT_EQ(station.stationTime(), start);
    // Cancel leaves Time_shift at its default text "0", which the following Save writes.
    EXPECT_EQ(station.settings().values().Time_shift, "0");

    dialog.Settings_Button_Click();
    dialog.Save_Click();
    EXPECT_TRUE(dir.read("player.ini").contains("TIME_SHIFT=0\r\n"));
    EXPECT_FALSE(dir.read("player.ini").contains("TIME_SHIFT=30"));

    typeTimeShift("30");
    dialog.OK_Click();
    // OK puts the shift in force, and the station time becomes the manual clock plus 30 seconds.
    EXPECT_EQ(station.stationTime(), start.addSecs(30));
}
