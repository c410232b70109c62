/*
 * Exercises every scripting object the ScriptHost exposes once a Form1 window stands over a
 * started Station. The first test walks scriptObjectNames and takes each control, each array
 * element separately. For every property its behaviour offers, it reads the value through
 * JavaScript, writes it back and expects the same value to read again. The second test drives
 * controls that belong to the Find Song and macro windows and checks that those windows' own state
 * changed. Members are built in declaration order, so the folder, clock and station exist before
 * Form1, and SetUp then runs Form_Load.
 */
#include "player/ui/form1.h"

#include "player/core/station.h"
#include "player/macros/macro_editor.h"
#include "player/macros/script_host.h"
#include "player/macros/script_object_names.h"
#include "player/ui/catalogue/find_song_window.h"
#include "player/ui/macros/macro_windows.h"
#include "temp_station.h"

#include <QDir>
#include <QJSEngine>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class ScriptObjectsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override { station.Form_Load(); }

    ScriptHost& host() { return station.scriptHost(); }
    // The JavaScript of one object: `Name` or `Name[i]`.
    static QString object(const QString& name, int index)
    {
        // A negative index means a single object: ("Cart", -1) gives "Cart", ("Cart", 3) gives
        // "Cart[3]".
        return index < 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(index);
    }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
};

} // namespace

// Every registered object, each element of every array, does something once the window
// stands; what it offers can be read, and what can be read can be written back from a
// script without an error.
TEST_F(ScriptObjectsGuiTest, EveryObjectReadsAndWritesWhatItsControlOffers)
{
    for (const ScriptObjectName& entry : scriptObjectNames()) {
        const QString name = QString::fromLatin1(entry.name);
        // An arraySize of 0 gives one pass with index -1 for the plain object; a size of 4 gives
        // indexes 0 to 3.
        for (int index = entry.arraySize ? 0 : -1; index < std::max(entry.arraySize, 0); ++index) {
            SCOPED_TRACE((name + "[" + QString::number(index) + "]").toStdString());
            ScriptControl* control = host().controlObject(name, index);
            ASSERT_NE(control, nullptr);
            const ScriptControlBehaviour& b = control->behaviour();
            ASSERT_FALSE(b.empty()) << "no behaviour";
            const QString js = object(name, index);
            // Pairs whether the behaviour can read each property with whether it can set it;
            // ListCount is only ever read.
            const struct {
                bool offered;
                bool writable;
                QString property;
            } parts[] = {
                {bool(b.value), bool(b.setValue), "Value"},   {bool(b.text), bool(b.setText), "Text"},
                {bool(b.enabled), bool(b.setEnabled), "Enabled"}, {bool(b.visible), bool(b.setVisible), "Visible"},
                {bool(b.items), false, "ListCount"},
            };
            for (const auto& part : parts) {
                if (!part.offered)
                    continue;
                const QString read = js + "." + part.property;
                // Reading into a global lets the C++ side fetch the value from the engine's global
                // object.
                ASSERT_TRUE(host().addCode("var before = " + read + ";")) << host().lastError().toStdString();
                const QJSValue before = host().engine().globalObject().property("before");
                // An empty box, or a line the mixer does not have, has nothing to write back.
                if (!part.writable || before.isUndefined() || before.isNull() || before.toString().isEmpty())
                    continue;
                // Writes the read value back and reads it again into `after`; the round trip must
                // leave it unchanged.
                ASSERT_TRUE(host().addCode(read + " = before; var after = " + read + ";"))
                    << part.property.toStdString() << ": " << host().lastError().toStdString();
                EXPECT_EQ(host().engine().globalObject().property("after").toString(), before.toString())
                    << part.property.toStdString();
            }
            if (b.items) {
                // ListCount must match the behaviour's item count; ASSERT_TRUE also makes the
                // List(0) call fail the test if it raises an error.
                ASSERT_TRUE(host().addCode("var count = " + js + ".ListCount; var first = " + js + ".List(0);"));
                const int count = host().engine().globalObject().property("count").toInt();
                EXPECT_EQ(count, int(b.items().size()));
            }
        }
    }
}

// The controls the windows keep act on those windows.
TEST_F(ScriptObjectsGuiTest, TheWindowsOwnControlsActOnTheWindows)
{
    FindSongWindow* find = form.findChild<FindSongWindow*>();
    ASSERT_NE(find, nullptr);
    // The window's criteria pick up the name, the exact-time mode and the time parsed into a
    // QTime, once Search is clicked.
    ASSERT_TRUE(host().addCode("Find_song_Find_Name.Text = 'zzz'; Find_song_Time_exact.Value = 1;"
                               "Find_song_Find_song_exact_time.Text = '00:03:00'; Find_song_Find_Search.click();"));
    EXPECT_EQ(find->criteria().name, "zzz");
    EXPECT_EQ(find->criteria().timeMode, SongSearchCriteria::TimeMode::Exact);
    EXPECT_EQ(find->criteria().exactTime, QTime(0, 3));
    // Get_var reports the Find Song window's stored width and height.
    ASSERT_TRUE(host().addCode("var x = Get_var.find_song_width; var y = Get_var.find_song_height;"));
    EXPECT_EQ(host().engine().globalObject().property("x").toInt(), find->place().find_song_width);
    EXPECT_EQ(host().engine().globalObject().property("y").toInt(), find->place().find_song_height);

    MacroEditor& editor = form.macroWindows()->editor();
    // Choosing a main item and the first sub item and clicking add gives one macro line built from
    // both.
    ASSERT_TRUE(host().addCode("Macros_Macro_Main_item.Text = 'Select'; Macros_Sub_item[0].Text = 'Carts';"
                               "Macros_Script_add.click();"));
    EXPECT_EQ(editor.macroLines(), QStringList{"*Select*Carts*"});

    ASSERT_TRUE(host().addCode("Player_File_Dir.Text = '" + dir.path() + "'; var folder = Player_File_Dir.Text;"));
    // Compared as QDir, so differences in how the same folder is spelled do not fail the check.
    EXPECT_EQ(QDir(host().engine().globalObject().property("folder").toString()), QDir(dir.path()));
    // A path that is not a folder makes the script fail, and the error gives the reason.
    EXPECT_FALSE(host().addCode("Player_File_Dir.Text = '" + dir.path() + "no such folder';"));
    EXPECT_TRUE(host().lastError().contains("is not a folder")) << host().lastError().toStdString();
}
