/*
 * Tests for the auto program's file formats: a plan saved and loaded row for row, a relative load
 * shifted to the picker's moment, damaged records dropped first by the reader and then by the
 * loader, and category fills saved as a fill template. Each test builds a plan into the fixture's
 * auto program and writes it to the station folder. It then clears the list before loading, so
 * what the list shows afterwards comes only from the file.
 */
#include "auto_program_fixture.h"

#include "player/automation/auto_program_file.h"
#include "player/automation/fill_template.h"

#include "common/numbers.h"

using namespace zarvo;

namespace {

class AutoProgramFilesTest : public AutoProgramFixture
{
protected:
    // The plan's rows as the list shows them, slot keys aside.
    QList<QStringList> shown() const
    {
        // Each row becomes seven strings, so a whole plan compares with one EXPECT_EQ; the slot
        // path is kept and the slot key left out.
        QList<QStringList> rows;
        const AutoProgramList& list = autoProgram.list();
        for (int i = 0; i < list.size(); ++i) {
            const AutoProgramRow& r = list.row(i);
            rows << QStringList{r.text,        r.negativeDev, r.subCategory, r.startText,
                                r.description, r.noTracks,    list.slotOf(i).path};
        }
        return rows;
    }

    // Five rows, one of each kind: a Rock fill saved with SUB_CATEGORY=Y, A with unequal
    // deviations, B with none at the same 10:30, the Mix template and a Pop fill of three tracks.
    void makePlan()
    {
        addFill(QStringLiteral("Rock"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0), 0, true);
        addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("30"), QStringLiteral("-15"), moment(10, 30));
        addSong(QStringLiteral("Items\\B.wav"), AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation,
                moment(10, 30));
        addTemplate(QStringLiteral("Mix"), QStringLiteral("10"), QStringLiteral("10"), moment(10, 45));
        addFill(QStringLiteral("Pop"), QStringLiteral("5"), QStringLiteral("5"), moment(11, 0), 3);
    }
};

} // namespace

TEST_F(AutoProgramFilesTest, APlanSavedAndLoadedComesBackRowForRow)
{
    makePlan();
    const QList<QStringList> before = shown();
    const QString file = station.file(QStringLiteral("day.apg"));
    ASSERT_TRUE(autoProgram.Auto_program_save(file));
    const QStringList lines = readTextLines(file).value();
    // Five records of 21 lines each give 105. Index 20 is the first record's end mark, 13 holds
    // the Rock fill's category marker, and 21 + 15 is the second record's path, A.
    ASSERT_EQ(lines.size(), 5 * 21);
    EXPECT_EQ(lines[20], "--END RECORD--");
    EXPECT_EQ(lines[13], AutoProgramSlot::kFillCategory);
    EXPECT_EQ(lines[21 + 15], "Items\\A.wav");
    EXPECT_TRUE(station.read(QStringLiteral("day.apg")).contains("\r\n"));

    autoProgram.Clear_all_From_auto_program_Click();
    // A template fill takes its flag from the "Sub Category" box, not from the file.
    autoProgram.panel().setAllow_Sub_catagory(false);
    autoProgram.Auto_program_load(file);
    EXPECT_EQ(shown(), before);
    // A second load appends.
    autoProgram.Auto_program_load(file);
    // The first load gave five rows and the second adds five more: 10.
    EXPECT_EQ(autoProgram.list().size(), 10);
}

TEST_F(AutoProgramFilesTest, LoadingRelativeMovesThePlanToThePickersMoment)
{
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
    addSong(QStringLiteral("Items\\B.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 30));
    const QString file = station.file(QStringLiteral("day.apg"));
    ASSERT_TRUE(autoProgram.Auto_program_save(file));
    autoProgram.Clear_all_From_auto_program_Click();

    settings.edit([](PlayerSettingsValues& v) { v.Auto_program_load_Relative = true; });
    pickers.setAutoEventDate(QDate(2024, 3, 6));
    autoProgram.panel().setAuto_event_time(QTime(6, 0));
    // With relative loading the first saved row lands on the picked 06:00 on 6 March, and later
    // rows keep their distance from it: 10:30 becomes 06:30.
    autoProgram.Auto_program_load(file);
    ASSERT_EQ(autoProgram.list().size(), 2);
    EXPECT_EQ(autoProgram.list().row(0).startText, "06/03/24 06:00:00 AM");
    EXPECT_EQ(autoProgram.list().row(1).startText, "06/03/24 06:30:00 AM");
    EXPECT_NEAR(numericPrefix(autoProgram.list().row(1).startNumber), moment(6, 30, 0, 1), 1e-8);
}

TEST_F(AutoProgramFilesTest, ShortDamagedAndUncataloguedRecordsAreLeftOut)
{
    makePlan();
    QStringList lines = AutoProgramFile::write(autoProgram.list());
    // Record 2 (A) names a song no longer catalogued; record 3's end mark is damaged;
    // the last record is cut short.
    lines[21 + 15] = QStringLiteral("Items\\Gone.wav");
    lines[2 * 21 + 20] = QStringLiteral("--END--");
    // Dropping the last three lines leaves the fifth record without its end mark.
    lines = lines.mid(0, lines.size() - 3);
    const std::vector<AutoProgramFileRecord> records = AutoProgramFile::read(lines);
    // The reader keeps records 1, 2 and 4: Gone.wav is not its concern, so record 2 survives and
    // record 4, Mix, sits at index 2.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].path, "Mix");

    ASSERT_TRUE(writeTextLinesAtomically(station.file(QStringLiteral("bad.apg")), lines));
    autoProgram.Clear_all_From_auto_program_Click();
    // The upper-case name still reaches the file written as bad.apg. The loader then drops record
    // 2, whose song is not catalogued, leaving the two fills.
    autoProgram.Auto_program_load(station.file(QStringLiteral("BAD.APG")));
    ASSERT_EQ(autoProgram.list().size(), 2);
    EXPECT_EQ(autoProgram.list().row(0).description, "Fill With Rock Catagory");
    EXPECT_EQ(autoProgram.list().row(1).description, "Fill With Mix Template");
}

TEST_F(AutoProgramFilesTest, CategoryFillsSaveAsATemplateOfOneSongPerTimeBasedRow)
{
    makePlan();
    const QString file = station.file(QStringLiteral("fills.fil"));
    ASSERT_TRUE(autoProgram.Auto_program_save_as_fill(file));
    // Only category fill rows are written, each as a block closed by a blank line; the songs and
    // the Mix template row are left out.
    EXPECT_EQ(readTextLines(file).value(),
              QStringList({"START=Y", "NO_OF_TRACKS=0", "CATEGORY=Rock", "SUB_CATEGORY=Y", "", "START=Y",
                           "NO_OF_TRACKS=3", "CATEGORY=Pop", "SUB_CATEGORY=N", ""}));
    const FillTemplate fill = FillTemplate::parse(readTextLines(file).value());
    ASSERT_EQ(fill.rows().size(), 2u);
    // A row saved with NO_OF_TRACKS=0 reads back as one song.
    EXPECT_EQ(fill.rows()[0].songs, 1);
    EXPECT_EQ(fill.rows()[1].songs, 3);

    // The catalogue's template is found by name, whatever the case.
    const FillTemplate mix = FillTemplate::read_fill_template(*catalogue, QStringLiteral(" MIX "));
    ASSERT_EQ(mix.rows().size(), 2u);
    EXPECT_EQ(mix.rows()[1].category, "Pop");
    // A name with no template gives an empty template, not an error.
    EXPECT_TRUE(FillTemplate::read_fill_template(*catalogue, QStringLiteral("None")).empty());
}
