#pragma once

#include "player/automation/auto_program_list.h"
#include "player/automation/auto_program_panel.h"
#include "player/automation/auto_program_random.h"
#include "player/automation/bracket_filler.h"
#include "player/automation/log_auto_program.h"

#include "common/clock.h"
#include "common/error_log.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zarvo {

class Catalogue;
struct ControlDrag;
class DatePickers;
class ErrorListModel;
class FillTemplate;
class MainWindowState;
class Players;
class PlayerSettings;
class SongPlacements;

// What Add_track_to_Auto_program adds: the current entry (Link_song) as an item, or a
// fill from a category or a fill template.
struct AutoProgramAddition
{
    enum class Kind { CurrentEntry, CategoryFill, TemplateFill };
    Kind kind = Kind::CurrentEntry;
    QString Pos_dev;            // "--" for an item without its own time
    QString Neg_dev;
    double Start_time = 0;      // a day number
    bool Allow_Sub_catagory = true;
    int No_tracks = 0;
    QString Catagory_name;      // fills: the category's or template's name
    QString catalog_dir;        // category fills: the category's catalogue directory

    // The current entry as an item.
    static AutoProgramAddition entry(const QString& pos, const QString& neg, double start, bool sub, int tracks)
    {
        return fill(Kind::CurrentEntry, QString(), QString(), pos, neg, start, sub, tracks);
    }
    static AutoProgramAddition fill(Kind kind, const QString& name, const QString& directory, const QString& pos,
                                    const QString& neg, double start, bool sub, int tracks)
    {
        AutoProgramAddition addition;
        addition.kind = kind;
        addition.Pos_dev = pos;
        addition.Neg_dev = neg;
        addition.Start_time = start;
        addition.Allow_Sub_catagory = sub;
        addition.No_tracks = tracks;
        addition.Catagory_name = name;
        addition.catalog_dir = directory;
        return addition;
    }
};

// The auto program: a short plan of timed items, followers and fills that "Run" turns
// into a complete running order for a player, drawing music for every gap between two
// timed items (a bracket) so the next timed item starts within its deviations. It also
// fills a player up to a moment ("Auto Fill To Time", auto rows of the players), keeps
// plans in ".apg" files and saves fills as ".fil" templates. Runs on the UI thread;
// every routine traps its own errors, and run messages go to Errors_list.
class AutoProgram : public QObject
{
    Q_OBJECT
public:
    static inline const QString kWorkFileName = QStringLiteral("Zarvo.wrk");

    struct Services
    {
        const ErrorLog& errorLog;
        ErrorListModel& errors;
        PlayerSettings& settings;
        DatePickers& datePickers;
        const Clock& clock;
        // Station time: the clock plus TIME_SHIFT.
        std::function<QDateTime()> stationTime;
        QString stationDirectory;  // with its trailing "/"
        Players& players;
        std::function<Catalogue&()> catalogue;
        // load_program: a program list file into a player (0 or 1) at a position (-1 appends).
        std::function<void(const QString& file, int player, int position)> loadProgram;
        // Shows Player 2 after a run into it; none in tests.
        MainWindowState* window = nullptr;
        // Adds the songs the day's schedule log places; none: the log places nothing.
        std::function<void(SongPlacements&)> addLoggedSongs = {};
    };

    // What an unattended fill from a category or template put into a player.
    enum class DefaultFill {
        Nothing,              // unknown name, or nothing to draw at all
        Drawn,                // songs that may be played again now
        LeastRecentlyPlayed,  // none might be replayed yet: the least recently played
    };

    explicit AutoProgram(Services services, QObject* parent = nullptr);

    AutoProgramList& list() { return list_; }
    const AutoProgramList& list() const { return list_; }
    AutoProgramPanel& panel() { return panel_; }
    const AutoProgramPanel& panel() const { return panel_; }
    // The draws; seeded from the clock, tests seed it.
    AutoProgramRandom& random() { return random_; }

    // -- the plan ----------------------------------------------------------------------
    // Adds one row and its slot; false when nothing was added (no such entry, no free slot).
    bool Add_track_to_Auto_program(const AutoProgramAddition& addition);
    // "Add Song": the current entry, timed by the pickers when "Match Time" is on.
    void Add_song_to_auto_program_Click();
    // "Add Cat/Fill": every category and every fill template named by the category box.
    void Add_Fill_to_auto_program_Click();
    void Delete_from_auto_program_Click();
    void Clear_all_From_auto_program_Click();

    // -- runs --------------------------------------------------------------------------
    // "Run" (Check): the plan into the chosen player through "Zarvo.wrk".
    void Check_Click();
    // Plan mode: expands the plan, writes `filename` and loads it into the chosen player
    // at `pos`. Returns the lines written (empty when the run stopped).
    QStringList Auto_program_run(const QString& filename, int pos);
    // Fill-span mode: `seconds` of music drawn from `search` for a span starting at
    // `spanStart` (a day number), met exactly; written and loaded like a plan.
    QStringList fillSpan(const QString& filename, double seconds, const BracketFiller::CategoryAt& search,
                         int pos, double spanStart);
    // Calc_Break_time: the seconds to fill between the start and end rows, as text;
    // empty when the bracket has no valid start or end.
    QString Calc_Break_time(int Start_Bracket, int End_bracket, double carriedEnd, double catagory_time) const;

    // "Auto Fill To Time": the chosen player filled from its end up to the pickers' moment.
    void Auto_Fill_to_time_Click();
    void Auto_event_fill_to_time(QDate work_date, QTime work_time, const QString& work_name, int posi, int index,
                                 double current_end_time, double auto_remain);
    // An auto row reached by a player (and taken out of it): its category fills the
    // player from the end of what it holds up to the row's moment. The moment the
    // player reached the row is not needed: the player's end is computed afresh.
    void runAutoRow(int player, const QString& category, const QString& timeText, double reachedAt);
    // The moment an auto row's time text names, from now on (station time).
    std::optional<QDateTime> autoEventMoment(const QString& timeText) const;
    // The "<Auto>" box dropped on a player position: an auto row for the category box's
    // category at the pickers' moment, or "Unrecognized category".
    void dropAutoEvent(int player, int position);

    // Fill-span mode from a category or fill template name (categories first), for
    // unattended fills: it adds no run messages, and when no song may be replayed yet
    // it takes the least recently played ones rather than leave the player empty.
    DefaultFill fillPlayerFromDefault(int player, const QString& name, double seconds, int position);

    // -- files -------------------------------------------------------------------------
    bool Auto_program_save(const QString& file_name);
    void Auto_program_load(const QString& file_name);
    // The plan of `file_name` in place of the current one, moved to start at
    // `windowStart` (a day number), then run and appended to `player`, leaving out what
    // the running order would have finished playing by `from` (a day number): how the
    // auto pilot carries out a schedule entry, whole or from the middle of its window.
    // Returns the lines loaded.
    QStringList runPlanFile(const QString& file_name, double windowStart, int player, double from);
    bool Auto_program_save_as_fill(const QString& file_name);

    // A control of the main window dropped on the plan list: the browser's entry ("Add
    // Song"), the break box (the break entry) or the category box ("Add Cat/Fill").
    void Drag_and_drop_to_auto_list(const ControlDrag& source);

    // What programming from the log uses.
    LogAutoProgram logAutoProgram();

private:
    struct RunState;
    // A plan expanded: its lines and the moment (a day number) each is planned to start.
    struct PlannedOrder
    {
        QStringList lines;
        std::vector<double> starts;
    };

    PlannedOrder expandPlan();
    // Where songs already stand: both players' lists, the schedule log and the plan.
    SongPlacements placedSongs() const;
    // Fill-span draw: `seconds` from `search` for a span starting at `spanStart`, met
    // exactly, avoiding what `placed` holds.
    BracketFiller::Result drawSpan(BracketFiller& filler, const SongPlacements& placed, double seconds,
                                   const BracketFiller::CategoryAt& search, double spanStart);
    QStringList pathsOf(const std::vector<int>& entries) const;

    bool lockAllows() const;
    void loadPlan(const QString& file_name, std::optional<double> relativeTo);
    void addFills(const QString& name, double start, const QString& pos, const QString& neg, bool sub, int tracks);
    double pickerMoment() const;
    QString deviationText(const QString& text, bool absolute) const;
    FillSearch categoryByTime(RunState& run, double moment, qint64 templatePosition, const QString& subFlag);
    BracketFiller::CategoryAt fixedSearch(const FillSearch& search);
    BracketFiller::CategoryAt templateSearch(const QString& templateName, const QString& subFlag);
    QStringList finishRun(const QString& filename, int pos, QStringList work);
    void outputItem(RunState& run, const AutoProgramSlot& slot, double moment);
    void reportFill(const BracketFiller::Result& result, double start, double end);
    static QString momentText(double dayNumber);

    Services services_;
    AutoProgramList list_;
    AutoProgramPanel panel_;
    AutoProgramRandom random_;
};

} // namespace zarvo
