/*
 * Drives the cataloguer window offscreen over a small station. Durations come from a fake probe,
 * and loudness comes from a fake analyser that notes the thread it ran on. The tests select
 * directories and files, save and delete a directory's settings file and apply a typed field to
 * several information files. They also run the update and the on-demand analysis, waiting on
 * buildFinished or analysisFinished before checking named widgets and written files. With the
 * Aurivo build, a disc image's tracks and the hosted audio graph are checked too.
 */
#include "cataloguer/audio_analyser.h"
#include "cataloguer/ui/cataloguer_window.h"

#ifdef ZARVO_HAVE_AURIVO
#include "aurivo/graph/c_audio_graph.h"
#endif

#include "cataloguer_test_support.h"
#include "cue_image.h"
#include "fake_duration_probe.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace zarvo;
using namespace zarvo::cataloguer;

namespace {
// CTest lists the tests by running this program before it applies the suite's
// environment; without a display the application object would abort there.
const bool kHeadless = [] {
    // Sets the offscreen platform only when none was chosen, and runs at static initialisation
    // before any application object exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// Every file measures the same; notes the threads it was asked on.
class FakeAudioAnalyser final : public AudioAnalyser
{
public:
    // Keeps a reference to the fixture's list, so the fixture must outlive every analyser the
    // window makes.
    explicit FakeAudioAnalyser(QList<QThread*>& threads) : threads_(threads) {}

    std::optional<LoudnessMeasurement> analyse(const QString& /*path*/, double /*cueNextDb*/, QString&) override
    {
        threads_.append(QThread::currentThread());
        LoudnessMeasurement m;
        m.seconds = 30;
        m.integratedLufs = -14.24;
        m.truePeakDbtp = -0.96;
        // With one decimal the panel shows these as -14.2 LUFS and -1.0 dBTP, and 2.5 is what the
        // build writes as FADE OUT.
        m.startNextSeconds = 2.5;
        return m;
    }

private:
    QList<QThread*>& threads_;
};
} // namespace

class CataloguerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.write("music/Intro.wav", "x");
        station.write("music/Rock/Song.mp3", "x");
        station.write("music/Rock/Other.mp3", "x");
        // notes.txt does not match the pattern and category.csf is Rock's settings file, so Rock
        // lists two files.
        station.write("music/Rock/notes.txt", "x");
        station.write("music/Rock/category.csf", crlf({"DEFAULT_VOLUME=80"}));
        // Only the directories are set; the rest of the config keeps its constructed values.
        config.catalogueDirectories = {station.path() + "music/"};
    }

    std::unique_ptr<CataloguerWindow> makeWindow()
    {
        auto factory = [] {
            // Other.mp3 has no entry, so the probe gives it no duration and the build does not
            // analyse it.
            return std::make_unique<FakeDurationProbe>(QHash<QString, double>{{"Intro.wav", 200}, {"Song.mp3", 30}});
        };
        auto analysers = [this] { return std::make_unique<FakeAudioAnalyser>(analysedOn); };
        return std::make_unique<CataloguerWindow>(config, log, clock, factory, analysers);
    }

    TempStation station;
    CataloguerConfig config;
    // station is declared first, so it already exists when the log's path is taken from it.
    ErrorLog log = testErrorLog(station.file("Errors Encountered Cataloguer.txt"));
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
    QList<QThread*> analysedOn;
};

TEST_F(CataloguerWindowTest, SelectingADirectoryShowsItsSettingsAndItsMatchingFiles)
{
    auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), "Cataloguer - V1.0.0");
    EXPECT_EQ(window->selectedDirectory(), station.path() + "music/");
    // The root music/ has no category.csf, so the label reports no settings.
    EXPECT_EQ(window->findChild<QLabel*>("sample")->text(), "Settings Do Not Exists");

    window->selectDirectory(station.path() + "music/Rock");
    EXPECT_EQ(window->findChild<QLabel*>("sample")->text(), "Settings Exists");
    EXPECT_EQ(window->findChild<QLineEdit*>("Volume_percent")->text(), "80");
    auto* files = window->findChild<QListWidget*>("Files_list");
    ASSERT_EQ(files->count(), 2);
    // Other.mp3 is listed before Song.mp3.
    EXPECT_EQ(files->item(0)->text(), "Other.mp3");

    // "Add" appends the chosen item as a token; saving writes the directory's file
    window->findChild<QPushButton*>("Add")->click();
    window->findChild<QCheckBox*>("regen_every_time_3")->setChecked(true);
    // DEFAULT_VOLUME read from the old file is written back from the Volume_percent field.
    window->Save_settings();
    const QByteArray saved = station.read("music/Rock/category.csf");
    EXPECT_TRUE(saved.contains("\r\nEXIST_FILENAME_FORMAT=<*ARTIST*>\r\n"));
    EXPECT_TRUE(saved.contains("\r\nREGEN_SETTING_3=1\r\n"));
    EXPECT_TRUE(saved.contains("\r\nDEFAULT_VOLUME=80\r\n"));
    window->Delete_Settings();
    EXPECT_FALSE(station.exists("music/Rock/category.csf"));
    EXPECT_EQ(window->findChild<QLabel*>("sample")->text(), "Settings Do Not Exists");
}

TEST_F(CataloguerWindowTest, TypedFieldIsAppliedToAllSelectedFiles)
{
    station.write("music/Rock/Song.ain", crlf({"ARTIST=One", "SONG NAME=Song"}));
    station.write("music/Rock/Other.ain", crlf({"ARTIST=Two", "SONG NAME=Other"}));
    auto window = makeWindow();
    window->selectDirectory(station.path() + "music/Rock/");
    auto* files = window->findChild<QListWidget*>("Files_list");
    // Row 1 is Song.mp3, so the fields show the artist from Song.ain.
    files->item(1)->setSelected(true);
    EXPECT_EQ(window->findChild<QLineEdit*>("AIN_info_1")->text(), "One");
    EXPECT_EQ(window->findChild<QLabel*>("AIN_sample")->text(), "Sample Text");
    // selecting all shows the first selected file, then the operator types
    window->Select_all_files();
    auto* artist = window->findChild<QLineEdit*>("AIN_info_1");
    // Other.mp3 in row 0 is now the first selected, so its artist is shown and no field is yet
    // marked for saving.
    EXPECT_EQ(artist->text(), "Two");
    EXPECT_FALSE(window->findChild<QCheckBox*>("Save_in_AIN_1")->isChecked());
    artist->selectAll();
    QTest::keyClicks(artist, "Typed Artist"); // typing turns the field's mark on
    EXPECT_TRUE(window->findChild<QCheckBox*>("Save_in_AIN_1")->isChecked());
    // Only marked fields are written, into each selected file's .ain, and its other lines stay.
    window->Update_ain();
    EXPECT_TRUE(station.read("music/Rock/Song.ain").contains("\r\nSONG NAME=Song\r\nARTIST=Typed Artist\r\n"));
    EXPECT_TRUE(station.read("music/Rock/Other.ain").contains("\r\nSONG NAME=Other\r\nARTIST=Typed Artist\r\n"));
}

TEST_F(CataloguerWindowTest, UpdateRunsOnAWorkerAndListsTheNewInformationFiles)
{
    auto window = makeWindow();
    QSignalSpy finished(window.get(), &CataloguerWindow::buildFinished);
    // Update returns at once while the build runs on a worker, so the window reports building and
    // disables its Update button.
    window->Update();
    EXPECT_TRUE(window->isBuilding());
    EXPECT_FALSE(window->findChild<QPushButton*>("Update")->isEnabled());
    ASSERT_TRUE(finished.wait(20000));
    // Three files match the pattern, so three are counted, listed and reported.
    EXPECT_EQ(finished.first().first().toInt(), 3);
    EXPECT_FALSE(window->isBuilding());
    auto* processed = window->findChild<QListWidget*>("Process_Files");
    EXPECT_EQ(processed->count(), 3);
    EXPECT_EQ(window->findChild<QLabel*>("wait_label")->text(), "Finished Update");
    EXPECT_EQ(window->windowTitle(), "Cataloguer - V1.0.0");
    auto* box = window->findChild<QMessageBox*>("finished_message");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Finished updating (3) files");
    // Song.mp3's 30 seconds from the fake probe appear as 00:00:30.
    EXPECT_TRUE(station.read("music/catalog.zarvo").contains("FNAME=Song.mp3\r\nDURATION=00:00:30\r\n"));
}

#ifdef ZARVO_HAVE_AURIVO
TEST_F(CataloguerWindowTest, ADiscImagesTracksAreListedAndTheirInformationKeptBesideTheImage)
{
    // Writes a cue image named Live with two tracks into music/.
    const CueImage image = CueImage::write(station.file("music"), "Live", {75, 150});
    ASSERT_FALSE(image.cue.isEmpty());
    // *.cda is added so the image's tracks match the pattern.
    config.filePattern = "*.wav;*.mp3;*.cda";
    auto window = makeWindow();
    window->selectDirectory(station.path() + "music/");
    auto* files = window->findChild<QListWidget*>("Files_list");
    QStringList names;
    for (int row = 0; row < files->count(); ++row)
        names << files->item(row)->text();
    // Each track is listed under the image's name after Intro.wav, while Rock's files stay in
    // their own directory.
    EXPECT_EQ(names, QStringList({"Intro.wav", "Live.cue/Track01.cda", "Live.cue/Track02.cda"}));

    files->item(2)->setSelected(true);
    // The selection maps back to a path under the cue file itself.
    EXPECT_EQ(window->selectedFiles(), QStringList{image.cue + "/Track02.cda"});
    auto* artist = window->findChild<QLineEdit*>("AIN_info_1");
    artist->selectAll();
    QTest::keyClicks(artist, "Live Band");
    window->Update_ain();
    // A track's information goes into a dot-prefixed directory named after the image, beside it.
    EXPECT_TRUE(station.read("music/.Live.cue/Track02.ain").contains("\r\nARTIST=Live Band\r\n"));
}

TEST_F(CataloguerWindowTest, TheWindowHostsTheAudioGraphAsASpectrumOnDarkGrey)
{
    auto window = makeWindow();
    auto* graph = window->findChild<aurivo::cAudioGraph*>("AudioGraph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GraphStyle(), aurivo::FREQUENCY_STYLE);
    // 4210752 is 0x404040 as an integer, the colour the grabbed pixel must show.
    EXPECT_EQ(graph->BackgroundColor(), 4210752);
    // Nothing feeds it: it shows its background only.
    graph->resize(40, 20);
    const QImage picture = graph->grab().toImage();
    // Masking drops the alpha byte before the comparison.
    EXPECT_EQ(picture.pixel(10, 10) & 0xFFFFFF, 0x404040u);
}
#endif

TEST_F(CataloguerWindowTest, AnalysisRunsOnTheWorkerAndThePanelShowsWhatItMeasured)
{
    auto window = makeWindow();
    QSignalSpy built(window.get(), &CataloguerWindow::buildFinished);
    window->Update();
    ASSERT_TRUE(built.wait(20000));
    EXPECT_EQ(analysedOn.size(), 2) << "Intro.wav and Song.mp3; Other.mp3 has no duration";
    EXPECT_EQ(window->findChild<QLabel*>("remaining_label")->text(), "0 files remain");
    // The analyser's start-next time of 2.5 is written as FADE OUT.
    EXPECT_TRUE(station.read("music/Rock/Song.ain").contains("\r\nFADE OUT=2.5\r\n"));

    window->selectDirectory(station.path() + "music/Rock/");
    auto* files = window->findChild<QListWidget*>("Files_list");
    files->item(1)->setSelected(true); // Song.mp3
    auto* loudness = window->findChild<QLineEdit*>("loudness_info");
    auto* peak = window->findChild<QLineEdit*>("peak_info");
    EXPECT_EQ(loudness->text(), "-14.2 LUFS");
    EXPECT_EQ(peak->text(), "-1.0 dBTP");
    // The panel shows what was measured for the selected file and cannot be edited.
    EXPECT_TRUE(loudness->isReadOnly());
    files->item(1)->setSelected(false);
    files->item(0)->setSelected(true); // Other.mp3: never measured
    EXPECT_EQ(loudness->text(), "");

    // On demand: Other.mp3 has an information file now (duration 0) and is measured.
    QSignalSpy analysed(window.get(), &CataloguerWindow::analysisFinished);
    const auto buttons = window->findChildren<QPushButton*>();
    // The button is found by its label text.
    const auto analyse = std::find_if(buttons.begin(), buttons.end(),
                                      [](QPushButton* b) { return b->text() == "Analyse selected Files"; });
    ASSERT_NE(analyse, buttons.end());
    // Cleared so that only the on-demand run is counted.
    analysedOn.clear();
    (*analyse)->click();
    // On-demand analysis also runs off the window thread, and the window reports building until it
    // ends.
    EXPECT_TRUE(window->isBuilding());
    ASSERT_TRUE(analysed.wait(20000));
    // One file was selected, so one was analysed.
    EXPECT_EQ(analysed.first().first().toInt(), 1);
    ASSERT_EQ(analysedOn.size(), 1);
    EXPECT_NE(analysedOn.first(), QThread::currentThread()) << "never decoded on the window thread";
    // Other.mp3 is still selected, so the panel now shows its new measurement.
    EXPECT_EQ(loudness->text(), "-14.2 LUFS");
    EXPECT_TRUE(station.read("music/Rock/Other.ain").contains("\r\nFADE OUT=2.5\r\n"));
}
