/*
 * Drives the real main window over a temporary station and a manual clock, checking that the auto
 * program and auto pilot frames stay in step with the station's models in both directions. SetUp
 * loads the station, shows the form and finds the two frames by type under their holders; each
 * test asserts a frame was found before using it. Widget actions are read back through the
 * station's panels, and model changes are read back from the widgets.
 */
#include "player/ui/form1.h"

#include "player/automation/auto_pilot.h"
#include "player/automation/auto_program.h"
#include "player/core/station.h"
#include "player/macros/keyboard_commands.h"
#include "player/ui/automation/auto_pilot_frame.h"
#include "player/ui/automation/auto_program_frame.h"
#include "temp_station.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Members are built in declaration order, so the temporary directory and the clock exist before
// the station that uses them, and the station exists before the form built on it.
class AutoProgramFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.Form_Load();
        form.show();
        // findChild gives nullptr when no such frame exists, which is why every test asserts on
        // these pointers first.
        program = form.autoProgramFrame()->findChild<AutoProgramFrame*>();
        pilot = form.autoPilotFrame()->findChild<AutoPilotFrame*>();
    }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
    AutoProgramFrame* program = nullptr;
    AutoPilotFrame* pilot = nullptr;
};

} // namespace

TEST_F(AutoProgramFrameTest, FieldsSwitchKeyboardCommandsOffWhileTheyHaveTheFocus)
{
    ASSERT_NE(program, nullptr);
    // Switching the tab and then processing events lets the tab change and the later focus change
    // take effect before key preview is read.
    station.window().selectAutoTimeTab(1);  // "Auto Program"
    QApplication::processEvents();
    form.activateWindow();
    program->positiveDev()->setFocus();
    QApplication::processEvents();
    // While an entry field has the focus, key preview is off, so typed keys go to the field rather
    // than to keyboard commands.
    EXPECT_FALSE(station.keyboard().keyPreview());
    QTest::keyClicks(program->positiveDev(), QStringLiteral("5"));
    // The single typed digit reads back from the panel padded to two digits.
    EXPECT_EQ(station.autoProgram().panel().Positive_dev_add(), "05");
    program->list()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(station.keyboard().keyPreview());

    // The panel follows what a macro command sets.
    station.autoProgram().panel().setAuto_catalog_catagory(QStringLiteral("Rock"));
    // This is the model-to-widget direction: a value set on the panel must appear in the frame's
    // category box.
    EXPECT_EQ(program->categoryBox()->text(), "Rock");
}

TEST_F(AutoProgramFrameTest, RunWritesTheWorkFileAndThePilotPanelHasItsTab)
{
    ASSERT_NE(program, nullptr);
    program->runButton()->click();
    // Run writes the work file even though no rows were added.
    EXPECT_TRUE(dir.exists(AutoProgram::kWorkFileName));

    ASSERT_NE(pilot, nullptr);
    pilot->pilotBox()->click();
    EXPECT_TRUE(station.autoPilot().Auto_pilot_checkbox());
    station.autoPilot().addEntry(QStringLiteral("/auto/a.apg"));
    EXPECT_EQ(pilot->schedule()->count(), 1);
    // A new pilot entry is listed with its day and time window in angle brackets, followed by its
    // file path.
    EXPECT_EQ(pilot->schedule()->item(0)->text(), "<Mon 00:00:00 To 01:00:00> - /auto/a.apg");
}

TEST_F(AutoProgramFrameTest, TheDefaultMusicSurvivesACatalogueReload)
{
    ASSERT_NE(pilot, nullptr);
    // Setting the string list on the fill choices model stands for a catalogue reload, which
    // refills the combo box.
    QStringListModel* choices = station.catalogue().fillChoices();
    choices->setStringList({"Pop", "Rock", "-----FILL-------", "Mix"});
    QComboBox* music = pilot->defaultMusic();
    // Typed by the operator.
    music->lineEdit()->clear();
    QTest::keyClicks(music->lineEdit(), QStringLiteral("Rock"));
    EXPECT_EQ(station.autoPilot().A_P_Def_Mus(), "Rock");

    // Every reload refills the choices.
    choices->setStringList({"Jazz", "Pop", "Rock", "-----FILL-------", "Mix"});
    // The reload moves Rock to a new row, yet both the stored default and the shown text stay
    // Rock.
    EXPECT_EQ(station.autoPilot().A_P_Def_Mus(), "Rock");
    EXPECT_EQ(music->currentText(), "Rock");

    // Chosen from the list, and still there after the next reload.
    music->setCurrentIndex(0);
    emit music->textActivated(music->itemText(0));
    EXPECT_EQ(station.autoPilot().A_P_Def_Mus(), "Jazz");
    // The chosen name stays even when the refilled list no longer holds it.
    choices->setStringList({"Pop", "-----FILL-------"});
    EXPECT_EQ(station.autoPilot().A_P_Def_Mus(), "Jazz");
    EXPECT_EQ(music->currentText(), "Jazz");
}

TEST_F(AutoProgramFrameTest, ChoosingAPlayerKeepsTheTimeFormat)
{
    ASSERT_NE(program, nullptr);
    // Object name suffixes count from 0, so option_player_1 is Player 2.
    QRadioButton* player2 = program->findChild<QRadioButton*>("Auto_program_option_player_1");
    QRadioButton* player1 = program->findChild<QRadioButton*>("Auto_program_option_player_0");
    QRadioButton* dateHourMinute = program->findChild<QRadioButton*>("Auto_program_event_time_option_2");
    ASSERT_TRUE(player1 && player2 && dateHourMinute);
    // The time format option is picked first, so the test can show that choosing a player does not
    // clear it.
    dateHourMinute->click();
    player1->click();
    EXPECT_TRUE(player1->isChecked());
    EXPECT_TRUE(dateHourMinute->isChecked());
    EXPECT_EQ(station.autoProgram().panel().Auto_program_option_player(), 0);
    EXPECT_EQ(station.autoProgram().panel().Auto_program_event_time_option(), AutoProgramPanel::DateHoursMinutes);
    player2->click();
    EXPECT_FALSE(player1->isChecked());
    EXPECT_TRUE(dateHourMinute->isChecked());
}
