/*
 * Tests BracketFiller on its own, over the fixture's catalogue: the candidate lists a category
 * yields, the rules for played marks and replay intervals, fills by time within deviations, and
 * fixed count draws, plus FillTemplate parsing. Each test builds a filler over the catalogue with
 * the fixture's seeded random and an exclude-played flag. The fill tests call resetMarks on a
 * fresh filler before drawing and repeat over many seeds, checking rules that every seed must
 * keep.
 */
#include "auto_program_fixture.h"

#include "player/automation/auto_program_category.h"
#include "player/automation/bracket_filler.h"
#include "player/automation/fill_template.h"

#include <algorithm>

using namespace zarvo;

namespace {

class BracketFillerTest : public AutoProgramFixture
{
protected:
    FillSearch search(const QString& category, bool sub = false) const
    {
        // A search is a category path under the music directory plus a "Y" or "N" sub-category
        // flag.
        return {musicDirectory() + category, sub ? QStringLiteral("Y") : QStringLiteral("N")};
    }
    std::set<QString> namesOf(const std::vector<int>& entries) const
    {
        std::set<QString> names;
        for (int e : entries)
            names.insert(catalogue->entry(e).relative_path);
        return names;
    }
    std::set<QString> categoryNames(const QString& category) const
    {
        std::set<QString> names;
        // Entries are scanned by number from 2 through No_of_entries inclusive, which is
        // independent of browse order.
        for (int e = 2; e <= catalogue->No_of_entries(); ++e)
            if (catalogue->entry(e).category == category)
                names.insert(catalogue->entry(e).relative_path);
        return names;
    }
    // Seeded with 7 by default; the seed loops reseed it.
    AutoProgramRandom random{7};
};

} // namespace

TEST_F(BracketFillerTest, ACategoryRangeIsItsBrowsePositionsMappedToEntries)
{
    // The Pop records were read before and after the Rock ones, so Rock's entry numbers
    // are not its browse positions.
    BracketFiller filler(*catalogue, random, true);
    // The generated entry numbers are compared as sets of relative paths with what a scan by entry
    // number finds, so a fill that used browse positions as entry numbers would fail.
    EXPECT_EQ(namesOf(filler.Auto_program_Generate_list(search(QStringLiteral("Rock")), moment(10, 0))),
              categoryNames(QStringLiteral("Rock")));
    EXPECT_EQ(namesOf(filler.Auto_program_Generate_list(search(QStringLiteral("Pop")), moment(10, 0))),
              categoryNames(QStringLiteral("Pop")));

    // Sub-categories: Rock takes Rock\Slow too; without them, and for a name that is
    // no category, the range is its own or none.
    std::set<QString> rockAndSlow = categoryNames(QStringLiteral("Rock"));
    rockAndSlow.merge(categoryNames(QStringLiteral("Rock\\Slow")));
    // The lower case name still matches, and with the sub flag Rock\Slow joins Rock.
    EXPECT_EQ(namesOf(filler.Auto_program_Generate_list(search(QStringLiteral("rock"), true), moment(10, 0))),
              rockAndSlow);
    // A prefix of a category name matches nothing, and an empty path yields nothing even with the
    // sub flag set.
    EXPECT_TRUE(filler.Auto_program_Generate_list(search(QStringLiteral("Roc")), moment(10, 0)).empty());
    EXPECT_TRUE(filler.Auto_program_Generate_list({QString(), QStringLiteral("Y")}, moment(10, 0)).empty());
}

TEST_F(BracketFillerTest, CandidatesHonourPlayedMarksAndReplayIntervals)
{
    // H has a replay interval of an hour; X none.
    CatalogueEntry& h = catalogue->entry(entryOf(QStringLiteral("Hourly\\H.wav")));
    CatalogueEntry& x = catalogue->entry(entryOf(QStringLiteral("Hourly\\X.wav")));
    const double t = moment(10, 0);
    struct Case
    {
        const char* name;
        bool excludePlayed;
        bool played;
        double nextPlay;
        double listedUntil;
        bool hAllowed;
        bool xAllowed;
    };
    // Played with its replay time passed lets H back but not X; Exclude played off ignores the
    // played mark; being listed in this run until later bars both; listed until earlier lets H
    // back but not X.
    const Case cases[] = {
        {"nothing marked", true, false, 0, 0, true, true},
        {"played, replay time passed", true, true, t - 0.01, 0, true, false},
        {"played, replay time ahead", true, true, t + 0.01, 0, false, false},
        {"Exclude Played off, replay time ahead", false, true, t + 0.01, 0, true, false},
        {"listed in the run until later", true, false, 0, t + 0.01, false, false},
        {"listed in the run until before", true, false, 0, t - 0.01, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both songs get the same marks in each case, so only their replay settings differ.
        for (CatalogueEntry* e : {&h, &x}) {
            e->played = c.played;
            e->next_play_time = c.nextPlay;
            e->auto_listed = c.listedUntil != 0;
            e->auto_listed_until = c.listedUntil;
        }
        BracketFiller filler(*catalogue, random, c.excludePlayed);
        const std::set<QString> names = namesOf(filler.Auto_program_Generate_list(search(QStringLiteral("Hourly")), t));
        EXPECT_EQ(names.count(h.relative_path) == 1, c.hAllowed);
        EXPECT_EQ(names.count(x.relative_path) == 1, c.xAllowed);
    }
}

TEST_F(BracketFillerTest, AFillLandsWithinItsDeviationsWithoutRepeatsForEverySeed)
{
    for (quint64 seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        BracketFiller filler(*catalogue, random, true);
        filler.resetMarks();
        // Lengths run from 600 to 2443 s, and deviations are 0, 15 or 30 s; for example, seed 7
        // gives 1279 s with 15 s either way.
        const double seconds = 600 + double(seed % 20) * 97;
        const double dev = double(seed % 3) * 15;
        // The bracket holds its start, its length, its positive and negative deviations, its sub
        // flag and a callback that builds each draw's search; this callback uses only the flag.
        BracketFiller::Bracket bracket{moment(10, 0), seconds, dev, dev, QStringLiteral("Y"),
                                       [&](double, qint64, const QString& flag) {
                                           return FillSearch{musicDirectory() + QStringLiteral("Rock"), flag};
                                       }};
        const BracketFiller::Result result = filler.fillByTime(bracket);
        // TimeNotMet is allowed here, but running out of Rock material is not.
        ASSERT_NE(result.outcome, BracketFiller::Outcome::OutOfMaterial);
        std::set<int> distinct(result.entries.begin(), result.entries.end());
        EXPECT_EQ(distinct.size(), result.entries.size());
        double total = 0;
        for (int e : result.entries) {
            EXPECT_TRUE(catalogue->entry(e).category.startsWith(QLatin1String("Rock")));
            EXPECT_TRUE(catalogue->entry(e).auto_listed);
            total += catalogue->entry(e).duration;
        }
        // The result's length is the sum of full durations, with no fade out subtracted.
        EXPECT_DOUBLE_EQ(result.length, total);
        if (result.outcome == BracketFiller::Outcome::Filled) {
            // Both sides are rounded to whole seconds before the deviation check.
            EXPECT_GE(std::floor(total + 0.5), std::floor(seconds - dev + 0.5));
            EXPECT_LE(std::floor(total + 0.5), std::floor(seconds + dev + 0.5));
        }
    }
}

TEST_F(BracketFillerTest, ZeroDeviationsAreMetExactlyOrReportedAsNotMet)
{
    auto fill = [&](const QString& category, double seconds) {
        BracketFiller filler(*catalogue, random, true);
        filler.resetMarks();
        return filler.fillByTime({moment(10, 0), seconds, 0, 0, QStringLiteral("N"),
                                  [&](double, qint64, const QString& flag) {
                                      return FillSearch{musicDirectory() + category, flag};
                                  }});
    };
    for (quint64 seed = 1; seed <= 50; ++seed) {
        random.seed(seed);
        // 100 s songs cannot make 250 s: ten attempts, then the last choice is used.
        const BracketFiller::Result notMet = fill(QStringLiteral("Hundred"), 250);
        EXPECT_EQ(notMet.outcome, BracketFiller::Outcome::TimeNotMet);
        EXPECT_FALSE(notMet.entries.empty());
        // Two of them make 200 s exactly.
        const BracketFiller::Result met = fill(QStringLiteral("Hundred"), 200);
        EXPECT_EQ(met.outcome, BracketFiller::Outcome::Filled);
        EXPECT_EQ(met.length, 200);
    }
}

TEST_F(BracketFillerTest, ASongWithAnHourlyReplayReturnsOnlyAfterItsHour)
{
    // H (30:00, once an hour), X and Y (30:01 each, once a run) for two hours.
    const int h = entryOf(QStringLiteral("Hourly\\H.wav"));
    bool sawTwice = false;
    for (quint64 seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        BracketFiller filler(*catalogue, random, true);
        filler.resetMarks();
        const BracketFiller::Result result =
            filler.fillByTime({moment(10, 0), 7202, 0, 0, QStringLiteral("N"), [&](double, qint64, const QString& flag) {
                                   return FillSearch{musicDirectory() + QStringLiteral("Hourly"), flag};
                               }});
        double start = 0;
        std::vector<double> hStarts;
        for (int e : result.entries) {
            if (e == h)
                hStarts.push_back(start);
            start += catalogue->entry(e).duration;
        }
        for (size_t i = 1; i < hStarts.size(); ++i)
            EXPECT_GT(hStarts[i] - hStarts[i - 1], 3600);
        sawTwice = sawTwice || hStarts.size() == 2;
    }
    // At least one seed must place H twice, so the check above is not met only by seeds with a
    // single H.
    EXPECT_TRUE(sawTwice);
}

TEST_F(BracketFillerTest, AFixedCountDrawTakesThatManyAndStopsWhenMaterialEnds)
{
    BracketFiller filler(*catalogue, random, true);
    filler.resetMarks();
    // Two of the three 100 s songs make 200 s, and a plain category draw leaves template_position
    // at 0.
    const BracketFiller::Result two = filler.fixedCount(moment(10, 0), search(QStringLiteral("Three")), 2);
    EXPECT_EQ(two.entries.size(), 2u);
    EXPECT_EQ(two.length, 200);
    EXPECT_EQ(filler.template_position, 0);
    // The same filler has already listed two songs, so only one remains and the draw reports
    // OutOfMaterial while still returning it.
    const BracketFiller::Result rest = filler.fixedCount(moment(10, 5), search(QStringLiteral("Three")), 2);
    EXPECT_EQ(rest.entries.size(), 1u);
    EXPECT_EQ(rest.outcome, BracketFiller::Outcome::OutOfMaterial);
}

TEST(FillTemplateTest, RowsRepeatByTheirCountsAndFileRulesApply)
{
    // Keys match regardless of case and spacing, unknown keys are ignored, a missing SUB_CATEGORY
    // means "N", and the count of -0.7 ends up as one song.
    const FillTemplate mix = FillTemplate::parse({"START=Y", "NO_OF_TRACKS=2", "CATEGORY=Rock", "SUB_CATEGORY=y", "",
                                                  "start = Y", "no_of_tracks=-0.7", " category = Pop ", "other=1"});
    ASSERT_EQ(mix.rows().size(), 2u);
    EXPECT_EQ(mix.rows()[0].subCategory, "Y");
    EXPECT_EQ(mix.rows()[1].songs, 1);  // a count of 0 means one song
    EXPECT_EQ(mix.rows()[1].category, "Pop");
    EXPECT_EQ(mix.rows()[1].subCategory, "N");
    QStringList sequence;
    // Positions cycle through the rows by their counts, two Rock and one Pop, so position 6 starts
    // the cycle again with Rock.
    for (int position = 0; position < 7; ++position)
        sequence << mix.rowForPosition(position)->category;
    EXPECT_EQ(sequence, QStringList({"Rock", "Rock", "Pop", "Rock", "Rock", "Pop", "Rock"}));
    // A template with no rows gives no row for any position.
    EXPECT_EQ(FillTemplate().rowForPosition(0), nullptr);

    // Keys before the first row belong to none; rows past 300 overwrite the last.
    QStringList many = {"CATEGORY=Lost"};
    for (int i = 1; i <= 302; ++i)
        many << "START=Y" << QStringLiteral("CATEGORY=C%1").arg(i);
    const FillTemplate big = FillTemplate::parse(many);
    // 302 rows are given but at most 300 are kept, the last of them holding C302.
    ASSERT_EQ(big.rows().size(), 300u);
    EXPECT_EQ(big.rows().front().category, "C1");
    EXPECT_EQ(big.rows().back().category, "C302");
}
