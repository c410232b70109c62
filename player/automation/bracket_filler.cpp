/*
 * Chooses catalogue entries for one auto program run. fillByTime runs a state machine: it draws
 * random candidates from the category in effect and, when the total overshoots the bracket, swaps
 * earlier picks backwards for songs of a fitting length. fixedCount draws a set number of entries,
 * and leastRecentlyPlayed ranks entries instead of drawing. Each draw cues its entry so later
 * draws skip it, and each result marks its entries listed. The candidate filter reads both marks,
 * and category ranges are looked up once per category and sub flag, then cached.
 */
#include "player/automation/bracket_filler.h"

#include "player/automation/auto_program_random.h"
#include "player/automation/song_placements.h"
#include "player/catalogue/catalogue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarvo {

namespace {

// Moments are day numbers, so seconds are divided by this before being added.
constexpr double kSecondsPerDay = 86400;
// A damaged plan (negative deviations, a catalogue of odd lengths) can make adding and
// swapping chase each other; an attempt that takes this many steps is given up.
constexpr int kStepsPerAttempt = 100000;

double at(double start, double seconds)
{
    // For example, start 45000.5 plus 43200 seconds gives 45001.0.
    return start + seconds / kSecondsPerDay;
}

} // namespace

double roundHalfUp(double value)
{
    // Halves go up even for negatives: 2.5 gives 3, and -2.5 gives -2.
    return std::floor(value + 0.5);
}

BracketFiller::BracketFiller(Catalogue& catalogue, AutoProgramRandom& random, bool excludePlayed)
    : catalogue_(catalogue), random_(random), excludePlayed_(excludePlayed)
{
}

void BracketFiller::resetMarks()
{
    // Entry numbers run from 1 to No_of_entries.
    for (int e = 1; e <= catalogue_.No_of_entries(); ++e) {
        CatalogueEntry& entry = catalogue_.entry(e);
        entry.auto_listed = false;
        entry.auto_cued = false;
        entry.auto_listed_until = 0;
        entry.auto_cued_until = 0;
    }
    cued_.clear();
}

double BracketFiller::lengthOf(int entry) const
{
    const CatalogueEntry& e = catalogue_.entry(entry);
    return e.duration - e.fade_out;
}

const std::vector<int>& BracketFiller::rangeEntries(const FillSearch& search)
{
    // Only a trimmed "Y", in either case, counts as set. The category is trimmed and uppercased,
    // so "rock " and "ROCK" share one cache entry.
    const bool sub = search.subFlag.trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    const auto key = std::make_pair(search.category.trimmed().toUpper(), sub);
    auto found = ranges_.find(key);
    if (found == ranges_.end())
        found = ranges_.emplace(key, entriesOfRange(catalogue_, Auto_program_Find_catagory(catalogue_, key.first, sub)))
                    .first;
    // The returned reference stays valid across later insertions, because std::map does not move
    // its nodes.
    return found->second;
}

std::vector<int> BracketFiller::Auto_program_Generate_list(const FillSearch& search, double songStart)
{
    std::vector<int> candidates;
    for (int e : rangeEntries(search)) {
        // The cached range may hold numbers the catalogue no longer has.
        if (!catalogue_.hasEntry(e))
            continue;
        const CatalogueEntry& entry = catalogue_.entry(e);
        // An entry with a replay interval is judged by its times: it is skipped unless its next
        // play, listed-until and cued-until times all fall before the song start. An entry without
        // an interval is judged by its flags: once played, listed or cued, it is never drawn
        // again.
        const bool interval = entry.replay_interval > 0;
        if (excludePlayed_ && interval && !(entry.next_play_time < songStart))
            continue;
        if (interval && !(entry.auto_listed_until < songStart))
            continue;
        if (interval && !(entry.auto_cued_until < songStart))
            continue;
        if (!interval && (entry.played || entry.auto_listed || entry.auto_cued))
            continue;
        // An entry already placed in time within its replay interval of this start is skipped.
        if (placements_ && placements_->near(e, songStart, entry.replay_interval))
            continue;
        candidates.push_back(e);
    }
    return candidates;
}

int BracketFiller::Auto_program_Random(const std::vector<int>& candidates)
{
    if (candidates.empty())
        return 0;
    // below returns a value from 0 to size - 1, so every candidate is equally likely.
    return candidates[size_t(random_.below(int(candidates.size())))];
}

int BracketFiller::Auto_program_Find_Song_to_replace(const std::vector<int>& candidates, double Min_time,
                                                     double Max_time) const
{
    // The swap must sit near the middle of the span. With a span of 170 to 190 the target is 180:
    // a length of 180.4 rounds to distance 0 and is taken, while 180.5 rounds to 1 and is
    // rejected.
    const double target = (Min_time + Max_time) / 2;
    int best = 0;
    double bestDistance = 0;
    for (int e : candidates) {
        const CatalogueEntry& entry = catalogue_.entry(e);
        if (entry.played || entry.auto_listed)
            continue;
        const double distance = roundHalfUp(std::fabs(target - lengthOf(e)));
        // The first eligible candidate seeds the best; the strict comparison keeps the earliest of
        // equal distances.
        if (best == 0 || distance < bestDistance) {
            best = e;
            bestDistance = distance;
        }
    }
    return best != 0 && bestDistance == 0 ? best : 0;
}

void BracketFiller::cue(int entry, double moment)
{
    CatalogueEntry& e = catalogue_.entry(entry);
    e.auto_cued = true;
    // The cue lasts for the replay interval from the moment the song would start.
    e.auto_cued_until = at(moment, e.replay_interval);
    cued_.push_back(entry);
}

void BracketFiller::uncue(int entry)
{
    CatalogueEntry& e = catalogue_.entry(entry);
    // The entry stays in cued_; clearCued empties that list as a whole.
    e.auto_cued = false;
    e.auto_cued_until = 0;
}

void BracketFiller::clearCued()
{
    for (int e : cued_)
        uncue(e);
    cued_.clear();
}

void BracketFiller::markListed(const Result& result, double start)
{
    double elapsed = 0;
    for (int e : result.entries) {
        CatalogueEntry& entry = catalogue_.entry(e);
        entry.auto_listed = true;
        // Each entry's listed-until time counts from its own start within the result. If the first
        // entry lasts 200 s, the second is listed until S plus 200 s plus its interval.
        entry.auto_listed_until = at(start, elapsed + entry.replay_interval);
        elapsed += lengthOf(e);
    }
}

BracketFiller::Result BracketFiller::fillByTime(const Bracket& bracket)
{
    Result result;
    const double L = bracket.seconds;
    // When L - N is zero or less, an empty result with outcome Filled is returned.
    if (!(L - bracket.negativeDev > 0))
        return result;  // nothing to choose: the bracket counts as filled
    // The bounds are rounded once. For example, L 600, N 30 and P 20 give a minimum of 570 and a
    // maximum of 620.
    const double minimum = roundHalfUp(L - bracket.negativeDev);
    const double maximum = roundHalfUp(L + bracket.positiveDev);
    const double S = bracket.start;

    enum class State { FindCategory, GenerateList, CheckBracket, End, Retry };
    std::vector<int>& chosen = result.entries;
    std::vector<FillSearch> chosenFrom;
    bool met = false;
    // Each attempt starts from an empty choice, and a failed attempt clears its cues before the
    // next.
    for (int attempt = 1; attempt <= kAttempts && !met; ++attempt) {
        chosen.clear();
        chosenFrom.clear();
        double E = 0;
        bool replacing = false;
        size_t k = 0;
        FillSearch search;
        State state = State::FindCategory;
        for (int step = 0; state != State::End && state != State::Retry; ++step) {
            if (step >= kStepsPerAttempt) {
                state = State::Retry;
                break;
            }
            switch (state) {
            case State::FindCategory:
                // The category is looked up at the current end time E, so templates and time-based
                // categories follow the bracket's progress.
                search = bracket.categoryAt(at(S, E), template_position, bracket.subFlag);
                state = State::GenerateList;
                break;
            case State::GenerateList:
                if (!replacing) {
                    const double t = at(S, E);
                    const int drawn = Auto_program_Random(Auto_program_Generate_list(search, t));
                    if (drawn == 0) {
                        // Out of material: the whole run stops, nothing is listed.
                        result.outcome = Outcome::OutOfMaterial;
                        result.category = search.category;
                        result.subFlag = search.subFlag;
                        return result;
                    }
                    chosen.push_back(drawn);
                    // The search is kept per pick, so a later swap draws from the same category as
                    // the song it replaces.
                    chosenFrom.push_back(search);
                    cue(drawn, t);
                    E += lengthOf(drawn);
                    // template_position is a member and is not rewound when an attempt is retried.
                    ++template_position;
                    state = State::CheckBracket;
                } else {
                    // rest is the total without pick k. The swap's length must fit between minimum
                    // - rest and maximum - rest. For example, E 640 with a last pick of 240 gives
                    // rest 400, a span of 170 to 220 and a target of 195.
                    const double rest = E - lengthOf(chosen[k - 1]);
                    const double t = at(S, E);
                    const int swap = Auto_program_Find_Song_to_replace(
                        Auto_program_Generate_list(chosenFrom[k - 1], t), minimum - rest, maximum - rest);
                    if (swap != 0) {
                        // before sums the picks ahead of pick k, so the swap is cued at its own
                        // start rather than at the end of the bracket.
                        double before = 0;
                        for (size_t i = 0; i + 1 < k; ++i)
                            before += lengthOf(chosen[i]);
                        uncue(chosen[k - 1]);
                        cue(swap, at(S, before));
                        chosen[k - 1] = swap;
                        // E becomes the recomputed total.
                        E = rest + lengthOf(swap);
                        state = State::CheckBracket;
                    } else if (--k < 1) {
                        state = State::Retry;
                    } else {
                        state = State::FindCategory;
                    }
                }
                break;
            case State::CheckBracket: {
                // The rounded total is compared with the bounds. Under the minimum, more songs are
                // drawn; over the maximum, swapping starts from the last pick; inside, the bracket
                // is done.
                const double e = roundHalfUp(E);
                if (e < minimum) {
                    // A swap that leaves the total short sends the machine back to drawing.
                    replacing = false;
                    state = State::FindCategory;
                } else if (e > maximum) {
                    replacing = true;
                    // Every overshoot restarts swapping from the last pick.
                    k = chosen.size();
                    state = State::FindCategory;
                } else {
                    state = State::End;
                }
                break;
            }
            case State::End:
            case State::Retry:
                break;
            }
        }
        if (state == State::End) {
            met = true;
        } else {
            // After the last failed attempt, its picks are still returned and listed, with outcome
            // TimeNotMet.
            clearCued();
        }
    }
    result.outcome = met ? Outcome::Filled : Outcome::TimeNotMet;
    // The length is summed again from the final picks, because swaps change it.
    result.length = 0;
    for (int e : chosen)
        result.length += lengthOf(e);
    markListed(result, S);
    return result;
}

BracketFiller::Result BracketFiller::fixedCount(double start, const FillSearch& search, int count)
{
    Result result;
    for (int i = 0; i < count; ++i) {
        // Each draw starts at the running end time of the draws before it.
        const double t = at(start, result.length);
        const int drawn = Auto_program_Random(Auto_program_Generate_list(search, t));
        if (drawn == 0) {
            result.outcome = Outcome::OutOfMaterial;
            result.category = search.category;
            result.subFlag = search.subFlag;
            // The entries already drawn are kept, and they are still listed below.
            break;
        }
        result.entries.push_back(drawn);
        cue(drawn, t);
        result.length += lengthOf(drawn);
    }
    markListed(result, start);
    return result;
}

BracketFiller::Result BracketFiller::leastRecentlyPlayed(const FillSearch& search, double start, double seconds,
                                                         const std::vector<int>& taken)
{
    struct Choice
    {
        int entry;
        bool placed;
        double lastPlayed;
    };
    std::vector<Choice> pool;
    for (int e : rangeEntries(search)) {
        // Entries with no positive length would add no time, so they are left out, as are entries
        // already taken.
        if (!catalogue_.hasEntry(e) || lengthOf(e) <= 0 || std::find(taken.begin(), taken.end(), e) != taken.end())
            continue;
        const CatalogueEntry& entry = catalogue_.entry(e);
        // Sort key: a never-played entry gets minus infinity and comes first. A played entry with
        // an interval gets next_play_time minus the interval, which is its last play. A played
        // entry without an interval gets plus infinity and comes last.
        double lastPlayed = std::numeric_limits<double>::infinity();
        if (!entry.played)
            lastPlayed = -std::numeric_limits<double>::infinity();
        else if (entry.replay_interval > 0)
            lastPlayed = entry.next_play_time - entry.replay_interval / kSecondsPerDay;
        pool.push_back({e, placements_ && placements_->near(e, start, entry.replay_interval), lastPlayed});
    }
    // The range lists entries in ascending order, so equals keep it.
    std::stable_sort(pool.begin(), pool.end(), [](const Choice& a, const Choice& b) {
        // Unplaced entries sort before placed ones; within each group, earlier last play comes
        // first.
        return a.placed != b.placed ? b.placed : a.lastPlayed < b.lastPlayed;
    });
    Result result;
    for (const Choice& choice : pool) {
        // At least one entry is taken even if seconds is zero or less. The last entry taken may
        // overshoot seconds.
        if (!result.entries.empty() && result.length >= seconds)
            break;
        result.entries.push_back(choice.entry);
        result.length += lengthOf(choice.entry);
    }
    markListed(result, start);
    return result;
}

} // namespace zarvo
