/*
 * Drives the settings dialog FunctForm, opened from Form1's Settings button. The dialog edits a
 * draft that OK or Save puts into force, while Cancel or the close box puts back what was there
 * before. Message boxes are captured into a list so the tests can assert on them. Other tests
 * cover refusal of text player.ini cannot hold, search directory lists, colours, audio device
 * lists, the time-server boxes against a loopback server, the level monitor displays over sound
 * cards that are WAV files, and the simulated LPT port box. Every fixture builds TempStation,
 * ManualClock, Station and Form1 in that member order; in the services fixture, UserStoreInTemp
 * redirects the per-user QSettings store before the station is built.
 */
#include "player/ui/settings/funct_form.h"

#include "aurivo/output/wav_file_writer.h"
#include "player/core/settings_dialog.h"
#include "player/core/station.h"
#include "player/macros/parallel_remotes.h"
#include "player/macros/remote_ports.h"
#include "player/macros/simulated_parallel_ports.h"
#include "player/played/played_material.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"
#include "player/services/input_level_recorder.h"
#include "player/services/level_monitor.h"
#include "player/services/time_check.h"
#include "player/ui/form1.h"
#include "player/ui/services/level_monitor_displays.h"
#include "player/ui/services/time_server_boxes.h"
#include "services/loopback_time_server.h"
#include "temp_station.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zarvo;

namespace {

class FunctFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.Form_Load();
        // Replaces the dialog's message box with a lambda that collects each text, so no modal box
        // blocks the test and the texts can be checked.
        dialog()->setMessageBox([this](const QString& text) { messages << text; });
        form.show();
    }

    FunctForm* dialog() const { return form.functForm(); }
    void openDialog() { form.settingsButton()->click(); }
    // Returns every item's text in row order.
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
    // A lock that answers false keeps the dialog closed; with the hook cleared, the next click
    // opens it.
    station.players().hooks().lockAllows = [] { return false; };
    openDialog();
    EXPECT_FALSE(dialog()->isVisible());
    station.players().hooks().lockAllows = nullptr;
    openDialog();
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(dialog()->isEnabled());
    EXPECT_EQ(dialog()->settingTab()->count(), 5);
    EXPECT_EQ(dialog()->settingTab()->tabText(2), "Miscellanious");

    // The tab strip drives the page stack, so choosing tab 4 shows page 4.
    dialog()->settingTab()->setCurrentIndex(4);
    EXPECT_EQ(dialog()->pages()->currentIndex(), 4);
    dialog()->button("OK_button")->click();
    EXPECT_FALSE(dialog()->isVisible());
    openDialog();
    // Reopening starts again on the first tab and page, whatever page OK was pressed on.
    EXPECT_EQ(dialog()->settingTab()->currentIndex(), 0);
    EXPECT_EQ(dialog()->pages()->currentIndex(), 0);
}

TEST_F(FunctFormTest, EditsGoIntoForceOnOkWhileCancelPutsBackWhatWasThereOnScreenAndInEffect)
{
    const QDateTime start = station.stationTime();
    const QString fade = station.settings().values().Song_fade_time;
    // The fade time must differ from 9 at the start, or the later change to 9 could not be seen.
    ASSERT_NE(fade, "9");
    // Selects the whole text and types over it, as the operator would.
    const auto retype = [this](const char* name, const char* text) {
        QLineEdit* box = dialog()->edit(name);
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    openDialog();
    retype("Time_shift", "30");
    retype("Song_fade_time", "9");
    dialog()->checkBox("Bold Player Fonts")->click();
    EXPECT_EQ(dialog()->edit("Time_shift")->text(), "30");
    // Time_shift reads 30 on screen, but station time has not moved.
    EXPECT_EQ(station.stationTime(), start) << "the clock waits for OK";
    EXPECT_EQ(station.settings().values().Song_fade_time, fade);
    EXPECT_FALSE(station.settings().values().Bold_fonts);

    // A change from elsewhere shows in the open dialog and outlives the Cancel.
    station.settings().edit([](PlayerSettingsValues& v) { v.Stream_port = "8000"; });
    // The edit made elsewhere reaches the open dialog's box at once.
    EXPECT_EQ(dialog()->edit("Stream_port")->text(), "8000");
    dialog()->button("Cancel_button")->click();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(station.stationTime(), start);
    // Cancel puts back Time_shift "0", the fade time and the font box, while Stream_port keeps the
    // 8000 set from outside.
    EXPECT_EQ(station.settings().values().Time_shift, "0");
    EXPECT_EQ(station.settings().values().Song_fade_time, fade);
    EXPECT_FALSE(station.settings().values().Bold_fonts);
    EXPECT_EQ(station.settings().values().Stream_port, "8000");

    openDialog();
    EXPECT_EQ(dialog()->edit("Time_shift")->text(), "0");
    EXPECT_EQ(dialog()->edit("Song_fade_time")->text(), fade);
    EXPECT_FALSE(dialog()->checkBox("Bold Player Fonts")->isChecked());
    dialog()->button("Save_button")->click();
    // Save writes player.ini with upper-case keys and CRLF line ends.
    EXPECT_TRUE(dir.read("player.ini").contains("TIME_SHIFT=0\r\n"));
    EXPECT_TRUE(dir.read("player.ini").contains("STREAM_PORT=8000\r\n"));

    // The close box is a Cancel too.
    openDialog();
    retype("Song_fade_time", "7");
    // close() acts as Cancel, so the typed 7 never takes effect.
    dialog()->close();
    EXPECT_EQ(station.settings().values().Song_fade_time, fade);

    openDialog();
    retype("Time_shift", "30");
    retype("Song_fade_time", "9");
    dialog()->button("OK_button")->click();
    // After OK, the 30 s shift moves station time to start plus 30 s.
    EXPECT_EQ(station.stationTime(), start.addSecs(30));
    EXPECT_EQ(station.settings().values().Song_fade_time, "9");
    // No message was raised along the way, so none of the edits was refused.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FunctFormTest, ATypedTextThePlayerIniCannotHoldIsRefusedWithTheReason)
{
    openDialog();
    QLineEdit* played = dialog()->edit("Played_file_dir");
    ASSERT_NE(played, nullptr);
    played->selectAll();
    QTest::keyClicks(played, "/srv/played/");
    // Typed at once, as a keyboard layout or an input method delivers it.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u0141\u00f3d\u017a"));
    QApplication::sendEvent(played, &typed);
    // The whole typed text is refused, so the box keeps what it held before the event.
    EXPECT_EQ(played->text(), "/srv/played/") << "the text box shows the value that can be kept";
    ASSERT_FALSE(messages.isEmpty());
    // The message names the encoding and the file that cannot hold the text.
    EXPECT_TRUE(messages.first().contains("Windows-1252"));
    EXPECT_TRUE(messages.first().contains("player.ini"));
    dialog()->button("Save_button")->click();
    EXPECT_EQ(station.settings().values().Played_file_dir, "/srv/played/");
    EXPECT_TRUE(dir.read("player.ini").contains("PLAYED_FILE_DIRECTORY=/srv/played/\r\n"));

    // A directory from the tree.
    const QString polish = dir.path() + QString::fromUtf8("\u0141\u00f3d\u017a");
    ASSERT_TRUE(QDir().mkpath(polish));
    messages.clear();
    openDialog();
    dialog()->setTreeDirectory(polish);
    dialog()->button("Add_0")->click();
    // Add_0 refuses the directory, so no entry containing its first letter appears in the song
    // list.
    EXPECT_TRUE(shown(dialog()->searchList(SongSearchList)).filter(QString::fromUtf8("\u0141")).isEmpty());
    ASSERT_EQ(messages.size(), 1);
    // The single message quotes the first character that cannot be kept.
    EXPECT_TRUE(messages.first().contains(QString::fromUtf8("\"\u0141\"")));
}

TEST_F(FunctFormTest, TheTreeDirectoryGoesIntoTheListsAndTheArrowsKeepTheMovedEntrySelected)
{
    for (const char* sub : {"music/pop", "music/rock"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(sub));
    // The song list is emptied first, so it holds only what this test adds.
    station.settings().edit([](PlayerSettingsValues& v) { v.Search_dir_listbox[SongSearchList].clear(); });
    openDialog();
    dialog()->setTreeDirectory(dir.path() + "music/pop");
    dialog()->button("Add_0")->click();
    dialog()->setTreeDirectory(dir.path() + "music/rock");
    dialog()->button("Merge_0")->click();
    QListWidget* songs = dialog()->searchList(SongSearchList);
    // Added paths get a trailing slash, and a merged one also gets a leading "*".
    EXPECT_EQ(shown(songs), (QStringList{dir.path() + "music/pop/", "*" + dir.path() + "music/rock/"}));
    // The list widget and the dialog's draft hold the same entries.
    EXPECT_EQ(station.settingsDialog().draft().values().Search_dir_listbox[SongSearchList], shown(songs));

    songs->item(1)->setSelected(true);
    // Up moves the selected entry one row up and keeps it selected, leaving row 1 unselected.
    dialog()->button("Up_0")->click();
    EXPECT_EQ(shown(songs).first(), "*" + dir.path() + "music/rock/");
    EXPECT_TRUE(songs->item(0)->isSelected());
    EXPECT_FALSE(songs->item(1)->isSelected());
    // Del_0 removes the selected entry, which after the move is the rock directory.
    dialog()->button("Del_0")->click();
    EXPECT_EQ(shown(songs), QStringList{dir.path() + "music/pop/"});

    dialog()->edit("Extension_text")->setText("*.ogg");
    dialog()->button("Add_2")->click();
    // "*.ogg" is stored as the bare extension "ogg".
    EXPECT_EQ(shown(dialog()->searchList(ExtensionList)), QStringList{"ogg"});

    // The log list is filled to 50, so the next Add is refused with the maximum message and the
    // count stays 50.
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
    // Clicked while the start-up is still waiting for the catalogue, the box waits too:
    // it would write the recovery files before they are read back.
    ASSERT_FALSE(station.startupGate().isOpen());
    // The click is held back: the setting stays off and player1.prg is not written yet.
    autoRecover->click();
    EXPECT_FALSE(station.programLists().Auto_recover());
    EXPECT_FALSE(dir.exists("player1.prg"));
    // QTest::qWaitFor waits up to its default of 5 s for the start-up gate to open, after which
    // the held click takes effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.startupGate().isOpen(); }));
    EXPECT_TRUE(station.programLists().Auto_recover());
    EXPECT_TRUE(autoRecover->isChecked());
    // Switching it on writes the players' recovery files at once.
    EXPECT_TRUE(dir.read("player1.prg").startsWith("AUTO RECOVER=1\r\n"));

    // A played entry is written so that clearing the list has something to remove.
    station.playedMaterial().write_to_played_file("pop\\song.mp3", "", false, 180);
    ASSERT_FALSE(station.playedMaterial().played_songs_list().rows().empty());
    dialog()->button("Clear_played")->click();
    EXPECT_TRUE(station.playedMaterial().played_songs_list().rows().empty());

    QFile::remove(dir.file("player.ini"));
    // With a directory where player.ini should be, the file cannot be written, so Save reports
    // "Can't Save config" and the dialog still closes.
    ASSERT_TRUE(QDir(dir.path()).mkdir("player.ini"));
    dialog()->button("Save_button")->click();
    EXPECT_EQ(messages, QStringList{"Can't Save config"});
    EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(FunctFormTest, AColourIsChosenAddedAndDeletedAndEachChangeRecoloursThePlayers)
{
    openDialog();
    // The chooser always answers red (255, 0, 0), which the list shows as 255.
    dialog()->setColourChooser([](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); });
    dialog()->colourNames()->setCurrentText("Stopped colour");
    // Add does nothing until a colour has been chosen.
    dialog()->button("Add_colour")->click();  // nothing chosen yet
    EXPECT_EQ(dialog()->colourList()->count(), 0);
    dialog()->colourButton()->click();
    dialog()->button("Add_colour")->click();
    EXPECT_EQ(shown(dialog()->colourList()), QStringList{"Stopped colour=255"});
    // List edits do not reach the station's colours until Apply.
    EXPECT_EQ(station.colours().Stopped_colour, PlayerColours{}.Stopped_colour) << "not before it is applied";
    dialog()->button("Apply_colour")->click();
    EXPECT_EQ(station.settings().values().Colour_List_box, QStringList{"Stopped colour=255"});
    EXPECT_EQ(station.colours().Stopped_colour, 255u);
    dialog()->colourList()->item(0)->setSelected(true);
    // Deleting the only entry and pressing OK empties the list and brings back the default colour.
    dialog()->button("Delete_colour")->click();
    dialog()->button("OK_button")->click();
    EXPECT_TRUE(station.settings().values().Colour_List_box.isEmpty());
    EXPECT_EQ(station.colours().Stopped_colour, PlayerColours{}.Stopped_colour);
}

TEST_F(FunctFormTest, TheAudioCardsListsOfferTheDevicesStartUpFoundAndKeepTheChosenOnes)
{
    // The window was made before start-up listed the sound cards, as in the program.
    const KnownDevices& known = station.knownDevices();
    ASSERT_GT(known.outputs.size(), 2);
    ASSERT_GT(known.inputs.size(), 2);
    // In devicesbox the input slots come after the output slots, so index kOutputDeviceSlots is
    // the first input.
    const int firstInput = kOutputDeviceSlots;
    station.settings().edit([&](PlayerSettingsValues& v) {
        v.devicesbox[1] = known.outputs.at(2);
        v.devicesbox[size_t(firstInput + 1)] = known.inputs.at(2);
        // This name is not among the found devices, so its box lists all the devices of its kind
        // and then this name.
        v.devicesbox[4] = QStringLiteral("Card Taken Out");
    });
    const auto items = [](const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    const auto expectLists = [&](const char* step) {
        for (int slot = 0; slot < kOutputDeviceSlots + kLevelMonitors; ++slot) {
            const QComboBox* box = dialog()->deviceBox(slot);
            const QStringList& devices = slot < firstInput ? known.outputs : known.inputs;
            const QString chosen = station.settings().values().devicesbox[size_t(slot)];
            // Every device in the sound system's order; a chosen device the machine
            // lacks stays shown after them.
            const QStringList expected = devices.contains(chosen) ? devices : devices + QStringList{chosen};
            // The lists are joined into single strings so that a failure prints both lists whole.
            EXPECT_EQ(items(box).join(" | ").toStdString(), expected.join(" | ").toStdString()) << step << " slot " << slot;
            EXPECT_EQ(box->currentText(), chosen) << step << " slot " << slot;
        }
    };

    openDialog();
    dialog()->settingTab()->setCurrentIndex(static_cast<int>(SettingsPage::AudioCards));
    expectLists("opened");
    EXPECT_EQ(dialog()->deviceBox(1)->currentText(), known.outputs.at(2));
    EXPECT_EQ(dialog()->deviceBox(4)->currentText(), "Card Taken Out");

    // A device picked from the list is the setting; closing and opening again shows
    // each device once, with the choices kept.
    QComboBox* cart1 = dialog()->deviceBox(2);
    const int picked = cart1->findText(known.outputs.last());
    ASSERT_GE(picked, 0);
    cart1->setCurrentIndex(picked);
    // setCurrentIndex does not emit textActivated, which Qt emits only on a user's choice, so the
    // test emits it for the dialog to take the pick.
    emit cart1->textActivated(cart1->currentText());
    dialog()->button("OK_button")->click();
    EXPECT_EQ(station.settings().values().devicesbox[2], known.outputs.last());
    openDialog();
    // The second opening must show each device once and keep the choices, including the picked
    // one.
    expectLists("opened again");
}

namespace {

// The per-user store (the time-server choice, the skin) goes to a directory of the
// test's own while it runs, and back to the user's afterwards.
class UserStoreInTemp
{
public:
    explicit UserStoreInTemp(const QString& directory)
    {
        // Sends the NativeFormat user-scope store to the given directory; the destructor resets it
        // to GenericConfigLocation rather than to any path set before.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory);
    }
    ~UserStoreInTemp()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
};

// The dialog over a station that has not asked any time server yet: the servers the
// test names are the only ones asked.
class FunctFormServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server lists are filled before the dialog opens, so the combos have entries to show.
        station.timeCheck().fillServerLists();
        form.settingsButton()->click();
        ASSERT_TRUE(dialog()->isVisible());
    }

    FunctForm* dialog() const { return form.functForm(); }
    QWidget* page(SettingsPage which) const { return dialog()->pages()->widget(static_cast<int>(which)); }
    void showPage(SettingsPage which) { dialog()->settingTab()->setCurrentIndex(static_cast<int>(which)); }
    // What the operator types into a server box, replacing its text.
    static void typeServer(QComboBox* combo, const QString& name)
    {
        // Select-all and Backspace empty the box before typing, so an empty name leaves it empty.
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(combo->lineEdit(), name);
    }

    TempStation dir;
    // Declared before the station, so the store is redirected before the station reads it.
    UserStoreInTemp userStore{dir.file("user")};
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
};

} // namespace

TEST_F(FunctFormServicesTest, TheTimeServerBoxesOfTheMiscellaniousPageDriveTheRunningCheck)
{
    TimeServerBoxes* boxes = dialog()->timeServerBoxes();
    ASSERT_NE(boxes, nullptr);
    EXPECT_TRUE(page(SettingsPage::Miscellanious)->isAncestorOf(boxes));
    showPage(SettingsPage::Miscellanious);
    EXPECT_TRUE(boxes->isVisible());
    TimeCheck& check = station.timeCheck();
    for (int i = 0; i < TimeCheck::kClients; ++i) {
        // Combo i starts on entry i of its own list.
        EXPECT_EQ(boxes->serverCombo(i)->currentText(), check.Server_name_combo(i).at(i)) << i;
        EXPECT_EQ(boxes->serverCombo(i)->lineEdit()->objectName(), QStringLiteral("Server_name_text_%1").arg(i));
        EXPECT_TRUE(boxes->statusBox(i)->text().isEmpty()) << i;
    }

    // A server chosen from the list is the check's and is kept for the next start.
    boxes->serverCombo(2)->setCurrentIndex(7);
    // setCurrentIndex does not emit activated, so the test emits it for the check to take the
    // choice.
    emit boxes->serverCombo(2)->activated(7);
    EXPECT_EQ(check.Server_name_text(2), check.Server_name_combo(2).at(7));
    // The store uses kStoreApplication as both organisation and application name.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, TimeCheck::kStoreApplication,
                    TimeCheck::kStoreApplication);
    EXPECT_EQ(store.value("Setting/server_name_text2").toString(), check.Server_name_combo(2).at(7));

    // A typed name is asked at the next query, and not kept.
    LoopbackTimeServer server;
    check.setServerPort(server.port());
    typeServer(boxes->serverCombo(0), QStringLiteral("127.0.0.1"));
    // Emptying boxes 2 and 1 leaves box 0 as the only server asked by the query.
    typeServer(boxes->serverCombo(2), QString());
    EXPECT_EQ(check.Server_name_text(0), "127.0.0.1");
    store.sync();
    EXPECT_FALSE(store.contains("Setting/server_name_text0"));
    typeServer(boxes->serverCombo(1), QString());
    // Sends the query; the answer arrives asynchronously, so the status box is awaited.
    check.set_time_UTC();
    // The answer sets the base: no deviation, a green box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes->statusBox(0)->text().isEmpty(); }, 5000));
    // The loopback server got exactly one request, from box 0.
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(boxes->statusBox(0)->text(), "0");
    // A deviation of 0 shows on a green background.
    EXPECT_EQ(boxes->statusBox(0)->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0x80));

    // A server 5 s behind the base shows about 500 hundredths, in red. The answers cross
    // a real loopback socket and the station's own steady clock, so a loaded machine's
    // delay in passing one on adds to what is shown: only the neighbourhood is certain.
    server.offsetMs = -5000;
    // 5000 ms behind is 500 hundredths of a second; the tolerance of 100 covers loopback and
    // scheduling delay.
    typeServer(boxes->serverCombo(1), QStringLiteral("127.0.0.1"));
    check.set_time_UTC();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes->statusBox(1)->text().isEmpty(); }, 5000));
    EXPECT_NEAR(boxes->statusBox(1)->text().toDouble(), 500, 100);
    // A large deviation shows on a red background.
    EXPECT_EQ(boxes->statusBox(1)->palette().color(QPalette::Base), QColor(0xFF, 0, 0));
}

namespace {

// The dialog over a station whose sound cards are files: input "Input 1" records
// what the test wrote into cards/Input 1.wav.
class FunctFormMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A square wave that reads 3000 on the monitor's scale (30 %), for two seconds.
        constexpr int rate = InputLevelRecorder::kSampleRate;
        // Mono samples for 2 seconds, alternating sign every sample at 9831/32767, about 0.30 of
        // full scale.
        std::vector<float> samples(size_t(2 * rate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = (i % 2 ? -1.0f : 1.0f) * 9831.0f / 32767.0f;
        QDir().mkpath(dir.file("cards"));
        aurivo::WavFileWriter writer;
        QString error;
        // The file must exist before the station starts, since "Input 1" reads it.
        ASSERT_TRUE(writer.open(dir.file("cards/Input 1.wav"), rate, 1, &error)) << error.toStdString();
        ASSERT_TRUE(writer.write(samples.data(), int(samples.size()), &error)) << error.toStdString();
        writer.close();
        station.Form_Load();
        // Channel 0 is the first input slot, so it records "Input 1".
        station.settings().edit([](PlayerSettingsValues& v) { v.devicesbox[kOutputDeviceSlots] = QStringLiteral("Input 1"); });
        form.settingsButton()->click();
        dialog()->settingTab()->setCurrentIndex(static_cast<int>(SettingsPage::AudioCards));
    }

    FunctForm* dialog() const { return form.functForm(); }
    // One tick of the monitor once channel 0 has a new block.
    void tickOnBlock()
    {
        // Waits up to 2 s for channel 0 to have a block, then runs one timer tick by hand.
        EXPECT_TRUE(QTest::qWaitFor([&] { return station.levelMonitor().blockReady(0); }, 2000));
        station.levelMonitor().level_monitor_timer_Timer();
    }
    void type(const char* edit, const QString& text)
    {
        QLineEdit* box = dialog()->edit(QString::fromLatin1(edit));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    // The second option points the sound cards at the cards directory with a "file:" prefix.
    Station station{dir.path(), clock, StationOptions{QString(), QStringLiteral("file:") + dir.file("cards")}};
    Form1 form{station};
};

} // namespace

TEST_F(FunctFormMonitorTest, EachInputOfTheAudioCardsPageShowsItsBoxesLevelAndIndicatorFromTheRunningMonitor)
{
    LevelMonitorDisplays* displays = dialog()->levelMonitorDisplays();
    ASSERT_NE(displays, nullptr);
    EXPECT_TRUE(dialog()->pages()->widget(static_cast<int>(SettingsPage::AudioCards))->isAncestorOf(displays));
    EXPECT_TRUE(displays->isVisible());
    for (int c = 0; c < LevelMonitor::kChannels; ++c) {
        for (QWidget* box : std::initializer_list<QWidget*>{
                 dialog()->deviceBox(kOutputDeviceSlots + c), dialog()->checkBox(QStringLiteral("Monitor_level_%1").arg(c)),
                 dialog()->edit(QStringLiteral("Level_time_%1").arg(c)),
                 dialog()->edit(QStringLiteral("Level_number_%1").arg(c))}) {
            ASSERT_NE(box, nullptr) << c;
            EXPECT_TRUE(displays->isAncestorOf(box)) << c << " " << box->objectName().toStdString();
            // On the channel's line: level with its bar.
            EXPECT_LT(std::abs(box->mapTo(displays, box->rect().center()).y()
                               - displays->levelBar(c)->mapTo(displays, displays->levelBar(c)->rect().center()).y()),
                      box->height())
                << c << " " << box->objectName().toStdString();
        }
    }

    // Trigger at 10 % with no hold time: the indicator follows the level tick by tick.
    type("Level_number_0", QStringLiteral("10"));
    type("Level_time_0", QStringLiteral("0"));
    dialog()->checkBox(QStringLiteral("Monitor_level_0"))->click();
    // The box only changes the draft, so the monitor starts recording at OK.
    EXPECT_FALSE(station.levelMonitor().recording(0)) << "not before OK";
    dialog()->button("OK_button")->click();
    EXPECT_EQ(station.settings().values().Level_number[0], "10");
    EXPECT_TRUE(station.settings().values().Monitor_level[0]);
    EXPECT_TRUE(station.levelMonitor().recording(0));
    tickOnBlock();
    // Two ticks give the bar a level from recorded blocks; it reads near 3000, within 300.
    tickOnBlock();
    EXPECT_NEAR(displays->levelBar(0)->value(), 3000, 300);
    // 30 % is above the 10 % trigger with no hold time, so indicator 0 is on, while channel 1 has
    // no input and stays off.
    EXPECT_TRUE(displays->indicator(0)->isChecked());
    EXPECT_FALSE(displays->indicator(1)->isChecked());

    // Switched off: no recording, the bar at 0, and the indicator falls on the next tick.
    form.settingsButton()->click();
    dialog()->checkBox(QStringLiteral("Monitor_level_0"))->click();
    dialog()->button("OK_button")->click();
    EXPECT_FALSE(station.levelMonitor().recording(0));
    // The bar drops to 0 as soon as OK turns monitoring off, while the indicator waits for the
    // next tick.
    EXPECT_EQ(displays->levelBar(0)->value(), 0);
    station.levelMonitor().level_monitor_timer_Timer();
    EXPECT_FALSE(displays->indicator(0)->isChecked());
}

TEST(FunctFormRemotesTest, TheLpt1PortBoxShowsWhatTheKeypadReadsWithRemotesOnOrOff)
{
    TempStation dir;
    // The ini turns on the simulated parallel ports, so the test can set their data lines.
    dir.write("player.ini", "SIMULATED_LPT_PORTS=TRUE\r\n");
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
    station.Form_Load();
    form.show();
    form.settingsButton()->click();
    QLineEdit* box = form.functForm()->edit("lpt1_port");
    ASSERT_NE(box, nullptr);
    // The box only displays what the port reads.
    EXPECT_TRUE(box->isReadOnly());

    ParallelRemotes& parallel = station.remotes().parallel();
    ASSERT_NE(parallel.simulatedPorts(), nullptr);
    parallel.simulatedPorts()->setDataLines(1, 0xAB);
    // One tick of the control timer by hand reads the port into the box.
    parallel.system_control_timer_Timer();
    // 0xAB read on port 1 shows as decimal 171.
    EXPECT_EQ(box->text(), "171");
    // With the remotes on, the keypad reads back after driving the lines high.
    station.settings().edit([](PlayerSettingsValues& v) { v.Remotes_on_off = true; });
    parallel.simulatedPorts()->setDataLines(1, 0xFE);
    parallel.system_control_timer_Timer();
    // 0xFE shows as 254.
    EXPECT_EQ(box->text(), "254");
}
