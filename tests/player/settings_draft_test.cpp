/*
 * Tests a draft that layers a settings dialog's edits over live player settings. While the draft
 * is open, it shows its own edits on top of the live values, and any change made to live settings
 * elsewhere also shows through. commit() and close(true) write the edits into the live settings,
 * while close(false) throws them away. An edit made while no dialog is open goes straight to the
 * live settings.
 */
#include "player/models/settings_draft.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// A draft over live settings in which the dialog changed the fade time and added a
// catalogue directory, while a macro and the main window changed other values.
class SettingsDraftTest : public ::testing::Test
{
protected:
    // The live settings start with fade time "5" and one song directory, so every check can tell
    // them apart from the draft's "9" and its two directories.
    SettingsDraftTest()
    {
        live.edit([](PlayerSettingsValues& v) {
            v.Song_fade_time = "5";
            v.Search_dir_listbox[SongSearchList] = {"/music/"};
        });
    }

    // open() must come first, because an edit made while the draft is closed goes straight into
    // force (see the last test). The live edit comes after the draft's edits, so it acts as a
    // change made elsewhere during the dialog.
    void editInDialog()
    {
        draft.open();
        draft.edit([](PlayerSettingsValues& v) { v.Song_fade_time = "9"; });
        const QString added = "/jingles/";
        // The appended directory is added to the list the draft shows, giving "/music/" then
        // "/jingles/", while the live list keeps only "/music/".
        draft.edit([added](PlayerSettingsValues& v) { v.Search_dir_listbox[SongSearchList].append(added); });
        // From elsewhere while the dialog is open.
        live.edit([](PlayerSettingsValues& v) {
            v.off_line_check_box = true;
            v.Time_shift = "12";
        });
    }

    PlayerSettings live;
    // Members are built in declaration order, so live already exists when the draft is built over
    // it.
    SettingsDraft draft{live};
};

} // namespace

TEST_F(SettingsDraftTest, TheDialogShowsItsEditsOverTheLiveValuesWhichTheyDoNotTouchUntilCommitted)
{
    QSignalSpy liveChanges(&live, &PlayerSettings::changed);
    editInDialog();
    EXPECT_EQ(draft.values().Song_fade_time, "9");
    EXPECT_EQ(draft.values().Search_dir_listbox[SongSearchList], (QStringList{"/music/", "/jingles/"}));
    EXPECT_TRUE(draft.values().off_line_check_box) << "a change elsewhere shows through";
    EXPECT_EQ(draft.values().Time_shift, "12");
    EXPECT_EQ(live.values().Song_fade_time, "5");
    EXPECT_EQ(live.values().Search_dir_listbox[SongSearchList], QStringList{"/music/"});

    // The spy also caught the live edit inside editInDialog; clearing it here means the check that
    // follows counts only what the commit sent.
    liveChanges.clear();
    draft.close(true);
    EXPECT_FALSE(liveChanges.isEmpty());
    EXPECT_EQ(live.values().Song_fade_time, "9");
    EXPECT_EQ(live.values().Search_dir_listbox[SongSearchList], (QStringList{"/music/", "/jingles/"}));
    EXPECT_TRUE(live.values().off_line_check_box) << "the commit keeps what changed elsewhere";
    EXPECT_EQ(live.values().Time_shift, "12");
    EXPECT_EQ(draft.values(), live.values());
    EXPECT_FALSE(draft.hasPendingEdits());
}

TEST_F(SettingsDraftTest, DiscardingPutsBackWhatWasInForceAndKeepsWhatChangedElsewhere)
{
    editInDialog();
    // The spy is made after the edits, so any signal it records could come only from discarding.
    QSignalSpy liveChanges(&live, &PlayerSettings::changed);
    draft.close(false);
    EXPECT_TRUE(liveChanges.isEmpty()) << "the live settings never held the edits";
    EXPECT_EQ(live.values().Song_fade_time, "5");
    EXPECT_EQ(live.values().Search_dir_listbox[SongSearchList], QStringList{"/music/"});
    EXPECT_EQ(live.values().Time_shift, "12");
    EXPECT_EQ(draft.values(), live.values()) << "the dialog shows what is in force again";

    // Opened again, it starts from what is in force, with nothing pending.
    draft.open();
    EXPECT_FALSE(draft.hasPendingEdits());
    EXPECT_EQ(draft.values().Song_fade_time, "5");
}

TEST_F(SettingsDraftTest, AValueTheDialogChangedStaysTheDialogsUntilClosedEvenWhenChangedElsewhere)
{
    editInDialog();
    // This live change comes after the dialog set the same field. The draft keeps its "9", and the
    // commit then overwrites the live "3".
    live.edit([](PlayerSettingsValues& v) { v.Song_fade_time = "3"; });
    EXPECT_EQ(draft.values().Song_fade_time, "9");
    draft.commit();
    EXPECT_EQ(live.values().Song_fade_time, "9");
    // Committed without closing ("Apply Colour Settings"): later edits are pending again.
    draft.edit([](PlayerSettingsValues& v) { v.Song_fade_time = "4"; });
    EXPECT_EQ(live.values().Song_fade_time, "9");
    draft.close(false);
    EXPECT_EQ(live.values().Song_fade_time, "9");
}

TEST_F(SettingsDraftTest, WhileNoDialogIsOpenAnEditGoesStraightIntoForce)
{
    // The draft was never opened here, so this edit lands in the live values and nothing is left
    // pending.
    draft.edit([](PlayerSettingsValues& v) { v.Song_fade_time = "7"; });
    EXPECT_EQ(live.values().Song_fade_time, "7");
    EXPECT_EQ(draft.values().Song_fade_time, "7");
    EXPECT_FALSE(draft.hasPendingEdits());
}
