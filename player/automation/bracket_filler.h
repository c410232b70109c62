#pragma once

#include "player/automation/auto_program_category.h"

#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace zarvo {

class AutoProgramRandom;
class Catalogue;
struct CatalogueEntry;
class SongPlacements;

// search_category and search_sub_flag: the category a draw takes its songs from (its
// directory + name) and "Y" when its sub-categories count.
struct FillSearch
{
    QString category;
    QString subFlag = QStringLiteral("N");
};

// The music selection of one auto program run: it draws catalogue entries at random
// from the category in effect, avoiding what was played recently or is already used in
// the run, and swaps songs until a bracket's total lands within its deviations. The
// entries' auto_* marks are the run's memory; one filler serves one run.
class BracketFiller
{
public:
    // The category in effect for a song starting at `moment` (a day number), given how
    // many songs have been drawn from the current fill template and the end row's
    // sub-category flag. An empty category means no fill is in effect.
    using CategoryAt = std::function<FillSearch(double moment, qint64 templatePosition, const QString& subFlag)>;

    struct Bracket
    {
        double start = 0;        // S, a day number
        double seconds = 0;      // L, the time to fill
        double negativeDev = 0;  // N
        double positiveDev = 0;  // P
        QString subFlag = QStringLiteral("N");
        CategoryAt categoryAt;
    };

    enum class Outcome { Filled, OutOfMaterial, TimeNotMet };
    struct Result
    {
        Outcome outcome = Outcome::Filled;
        std::vector<int> entries;  // in play order
        double length = 0;         // E(n): their total length in seconds
        QString category;          // the category searched when material ran out,
        QString subFlag;           // and its sub-category flag
    };

    static constexpr int kAttempts = 10;

    BracketFiller(Catalogue& catalogue, AutoProgramRandom& random, bool excludePlayed);

    // Clears every entry's auto_* marks, as a run begins.
    void resetMarks();
    // Songs that already stand somewhere in time (players, log, plan): none is drawn
    // within its replay interval of where it stands. The placements must outlive the
    // filler's draws.
    void setPlacements(const SongPlacements* placements) { placements_ = placements; }

    // Fill by time: entries whose total length lands within the bracket's deviations.
    Result fillByTime(const Bracket& bracket);
    // Fixed-count draw: `count` entries drawn one after another from `search`, starting
    // at `start`. A draw that finds nothing ends it with what was drawn.
    Result fixedCount(double start, const FillSearch& search, int count);

    // When nothing may be drawn: entries of `search` not in `taken`, least recently
    // played first (never played before any, then by their last play; a played entry
    // without a replay interval keeps no time and comes last), those placed near
    // `start` after the rest, until they last `seconds` (at least one).
    Result leastRecentlyPlayed(const FillSearch& search, double start, double seconds, const std::vector<int>& taken);

    // Auto_program_Generate_list: the entries that may be drawn for a song at `songStart`.
    std::vector<int> Auto_program_Generate_list(const FillSearch& search, double songStart);
    // Auto_program_Random: one candidate, each as likely; 0 when there is none.
    int Auto_program_Random(const std::vector<int>& candidates);
    // Auto_program_Find_Song_to_replace: the candidate (neither played nor listed) whose
    // length is within half a second of the middle of the span; 0 when none is.
    int Auto_program_Find_Song_to_replace(const std::vector<int>& candidates, double Min_time, double Max_time) const;

    // The length of an entry in a bracket: duration less fade-out.
    double lengthOf(int entry) const;

    // template_position: songs drawn by time from the current fill template.
    qint64 template_position = 0;

private:
    void cue(int entry, double moment);
    void uncue(int entry);
    void clearCued();
    void markListed(const Result& result, double start);
    const std::vector<int>& rangeEntries(const FillSearch& search);

    Catalogue& catalogue_;
    AutoProgramRandom& random_;
    bool excludePlayed_;
    const SongPlacements* placements_ = nullptr;
    // Entries cued during the run, so a retry clears their marks without walking the
    // whole catalogue.
    std::vector<int> cued_;
    std::map<std::pair<QString, bool>, std::vector<int>> ranges_;
};

// R(x): x rounded half up to a whole number.
double roundHalfUp(double value);

} // namespace zarvo
