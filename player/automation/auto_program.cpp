/*
 * Turns an auto program plan, a list of timed and untimed songs, special rows and category or
 * template fills, into a running order and hands it to a player. expandPlan walks the plan in
 * order: each timed row closes the bracket opened by the timed row before it, and Calc_Break_time
 * measures the seconds left in that bracket, which BracketFiller then fills from the category in
 * effect. Every run writes its lines to a work file through finishRun, which loads that file into
 * the player the panel names. targetPlayer temporarily points the panel at the player a run is
 * for. The same filling serves the fill-to-time events, auto rows dropped into players and the
 * auto pilot's default music (fillPlayerFromDefault, runPlanFile), and the file routines save and
 * load plans.
 */
#include "player/automation/auto_program.h"

#include "player/automation/auto_calc_next_time.h"
#include "player/automation/auto_program_category.h"
#include "player/automation/auto_program_file.h"
#include "player/automation/fill_template.h"
#include "player/automation/song_placements.h"

#include "common/day_number.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "player/catalogue/catalogue.h"
#include "player/core/date_pickers.h"
#include "player/models/error_list_model.h"
#include "player/models/main_window_state.h"
#include "player/models/player_settings.h"
#include "player/players/control_drag.h"
#include "player/players/players.h"

#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cmath>
#include <map>

namespace zarvo {

namespace {

// Routine names under which errors of a plan run and of a drop onto a player are reported.
const QString kRunRoutine = QStringLiteral("Function Auto_program_run");
const QString kDropRoutine = QStringLiteral("Sub Drag_and_drop_to_player()");
// Moments are day numbers, in days with a fraction, so seconds are divided by this to be added to
// them.
constexpr double kSecondsPerDay = 86400;
// Two moments of the plan this close (about a millisecond) are the same moment.
constexpr double kSameMoment = 1e-8;

// Moves a day number on by some seconds: at(45000.5, 3600) is 45000.5 plus 1/24, an hour after
// noon of that day.
double at(double start, double seconds)
{
    return start + seconds / kSecondsPerDay;
}

// Mixes the station clock's milliseconds with the steady clock's ticks, so two programs started in
// the same millisecond still draw differently.
quint64 clockSeed(const Clock& clock)
{
    return quint64(clock.now().toMSecsSinceEpoch())
           ^ quint64(std::chrono::steady_clock::now().time_since_epoch().count());
}

// "#.################": the day number with up to 16 decimals, as the list keeps it.
QString dayNumberText(double value)
{
    // Sixteen fixed decimals, then trailing zeros are cut: 45000.5 becomes
    // "45000.5000000000000000" and then "45000.5", while 45000.0 becomes "45000." and keeps its
    // point.
    QString text = QString::number(value, 'f', 16);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// Sends a run's music to `player`; the panel gets its own choice back when the
// returned guard goes, however the run ends.
auto targetPlayer(AutoProgramPanel& panel, int player)
{
    // The panel's choice is kept so the guard can put it back. The guard holds the panel by
    // reference and must go before the panel does.
    const int saved = panel.Auto_program_option_player();
    panel.setAuto_program_option_player(player);
    // The guard restores the panel on every way out of the caller's scope, including an error that
    // trapErrors catches, so a run for the auto pilot never leaves the panel pointing at another
    // player.
    return qScopeGuard([&panel, saved] { panel.setAuto_program_option_player(saved); });
}

// Items of the plan that go into the running order: entries, and the special rows a
// player understands. Fills and macro entries are not played.
bool isOutputItem(const AutoProgramSlot& slot)
{
    // Any kind without the "<<--" mark is a catalogued song and is played. Of the marked kinds,
    // only the four prefixes below pass.
    if (!slot.kind.startsWith(QLatin1String("<<--")))
        return true;
    for (const char* prefix : {"<<--Break-->>", "<<--Program-->>", "<<--Auto-->>", "<<--Script-->>"})
        if (slot.kind.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

// One run's memory: the filler, the templates read so far and the running order.
struct AutoProgram::RunState
{
    // Every draw of the run goes through this filler, so the songs it has already marked are not
    // drawn twice within one run.
    BracketFiller& filler;
    // Each template in effect, read once per run.
    std::map<QString, BracketFiller::CategoryAt> templates;
    // Holds lines and their start moments side by side, one start for each line. runPlanFile
    // depends on this pairing to drop items that are already over.
    PlannedOrder order;

    // The only way lines enter the order, so lines and starts stay the same length.
    void append(const QString& line, double moment)
    {
        order.lines << line;
        order.starts.push_back(moment);
    }
};

// random_ is seeded once from the clock in services_ and is shared by every filler this object
// makes.
AutoProgram::AutoProgram(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), random_(clockSeed(services_.clock))
{
}

// Every click that edits the plan or fills a player first asks the players' lock and does nothing
// when the lock forbids it.
bool AutoProgram::lockAllows() const
{
    return zarvo::lockAllows(services_.players.hooks());
}

// An invalid day number gives an empty text, not a broken date, and the error reports carry it as
// it is.
QString AutoProgram::momentText(double dayNumber)
{
    const QDateTime moment = dateTimeFromDayNumber(dayNumber);
    return moment.isValid() ? QLocale::c().toString(moment, QStringLiteral("dd/MM/yy hh:mm:ss AP")) : QString();
}

double AutoProgram::pickerMoment() const
{
    // The moment set on the panel: the auto event date picker's date with the panel's event time.
    return dayNumberFromDateTime(QDateTime(services_.datePickers.autoEventDate(), panel_.Auto_event_time()));
}

QString AutoProgram::deviationText(const QString& text, bool absolute) const
{
    // Only the leading number of the typed text counts. With absolute set, a positive deviation
    // typed as "-5" is kept as 5, while the negative deviation keeps its sign.
    const double value = numericPrefix(text);
    return numberText(absolute ? std::fabs(value) : value);
}

// -- the plan ----------------------------------------------------------------------------

bool AutoProgram::Add_track_to_Auto_program(const AutoProgramAddition& addition)
{
    // Stays false when the entry number is out of range, when an error is trapped or when the list
    // refuses the row. Callers such as loadPlan go on regardless.
    bool added = false;
    trapErrors(services_.errorLog, QStringLiteral("Sub Add_track_to_Auto_program"), [&] {
        AutoProgramSlot slot;
        AutoProgramRow row;
        if (addition.kind == AutoProgramAddition::Kind::CurrentEntry) {
            const Catalogue& catalogue = services_.catalogue();
            const double number = numericPrefix(services_.players.Link_song());
            // Link_song holds the catalogue number of the song picked on screen. Anything outside
            // 1..No_of_entries, including text with no number, adds nothing.
            if (!(number >= 1 && number <= catalogue.No_of_entries()))
                return;
            const int entryNumber = int(number);
            const CatalogueEntry& entry = catalogue.entry(entryNumber);
            // Entry 1 is the break: its path is the break name, not a file.
            slot.path = entryNumber == 1 ? Catalogue::breakName() : entry.relative_path;
            slot.directory = entry.directory;
            slot.kind = entry.display_name;
            slot.catalog_no = entry.catalog_no;
            slot.fade_out = entry.fade_out;
            slot.duration = entry.duration;
            row.description = entry.display_name;
        } else {
            // A fill's path is the category or template name. Only a category fill keeps a
            // directory, which categoryByTime and searchOf join to the name.
            const bool category = addition.kind == AutoProgramAddition::Kind::CategoryFill;
            slot.kind = category ? AutoProgramSlot::kFillCategory : AutoProgramSlot::kFillTemplate;
            slot.path = addition.Catagory_name;
            slot.directory = category ? addition.catalog_dir : QString();
            row.description = QStringLiteral("Fill With ") + addition.Catagory_name
                              + (category ? QStringLiteral(" Catagory") : QStringLiteral(" Template"));
        }
        // The track count is clamped to 0..32767 so it fits the 16-bit field. A count of 0 makes a
        // fill that only sets the category in effect.
        slot.no_tracks = qint16(std::clamp(addition.No_tracks, 0, 32767));
        row.text = addition.Pos_dev;
        row.negativeDev = addition.Neg_dev;
        row.subCategory = addition.Allow_Sub_catagory ? QStringLiteral("Y") : QStringLiteral("N");
        // A row without a positive deviation is untimed and shows no start. Its day number is
        // still kept in startNumber, which categoryByTime compares against.
        row.startText = addition.Pos_dev == AutoProgramRow::kNoDeviation ? AutoProgramRow::kNoStart
                                                                          : momentText(addition.Start_time);
        row.noTracks = QString::number(slot.no_tracks);
        row.startNumber = dayNumberText(addition.Start_time);
        // The list decides where the row goes and whether it is accepted, and added reports that
        // decision.
        added = list_.append(std::move(row), std::move(slot));
    });
    return added;
}

void AutoProgram::Add_song_to_auto_program_Click()
{
    if (!lockAllows())
        return;
    AutoProgramAddition addition;
    // Without Match_time both deviations are the no-deviation mark, so the added song follows the
    // row before it instead of being held to a time.
    addition.Pos_dev = panel_.Match_time() ? deviationText(panel_.Positive_dev_add(), true) : AutoProgramRow::kNoDeviation;
    addition.Neg_dev = panel_.Match_time() ? deviationText(panel_.Negitive_dev_add(), false) : AutoProgramRow::kNoDeviation;
    addition.Start_time = pickerMoment();
    addition.Allow_Sub_catagory = panel_.Allow_Sub_catagory();
    Add_track_to_Auto_program(addition);
}

void AutoProgram::addFills(const QString& name, double start, const QString& pos, const QString& neg, bool sub,
                           int tracks)
{
    const Catalogue& catalogue = services_.catalogue();
    AutoProgramAddition addition;
    addition.Pos_dev = pos;
    addition.Neg_dev = neg;
    addition.Start_time = start;
    addition.Allow_Sub_catagory = sub;
    addition.No_tracks = tracks;
    addition.kind = AutoProgramAddition::Kind::CategoryFill;
    // A name can match several categories, for example the same name in different directories.
    // Each match gets its own fill row, and then each template of that name gets one more.
    for (int row : categoriesNamed(catalogue, name)) {
        const CatalogueCategory& category = catalogue.categories()[size_t(row)];
        addition.Catagory_name = category.name;
        addition.catalog_dir = category.directory;
        Add_track_to_Auto_program(addition);
    }
    // The directory of the last category is cleared so template rows carry none.
    addition.kind = AutoProgramAddition::Kind::TemplateFill;
    addition.catalog_dir.clear();
    // Names are compared trimmed and upper-cased, so " Jazz" and "JAZZ" pick the same template.
    const QString wanted = name.trimmed().toUpper();
    for (const FillTemplateRef& ref : catalogue.fillTemplates()) {
        if (ref.name.trimmed().toUpper() != wanted)
            continue;
        addition.Catagory_name = ref.name;
        Add_track_to_Auto_program(addition);
    }
}

void AutoProgram::Add_Fill_to_auto_program_Click()
{
    if (!lockAllows())
        return;
    trapErrors(services_.errorLog, QStringLiteral("Sub Add_Fill_to_auto_program_Click()"), [&] {
        const bool timed = panel_.Match_time();
        // The typed count is truncated, then clamped: "3.7" gives 3 and "-2" gives 0.
        const double tracks = std::trunc(numericPrefix(panel_.Auto_program_no_tracks()));
        addFills(panel_.auto_catalog_catagory(), pickerMoment(),
                 timed ? deviationText(panel_.Positive_dev_add(), true) : AutoProgramRow::kNoDeviation,
                 timed ? deviationText(panel_.Negitive_dev_add(), false) : AutoProgramRow::kNoDeviation,
                 panel_.Allow_Sub_catagory(), int(std::clamp(tracks, 0.0, 32767.0)));
    });
}

void AutoProgram::Delete_from_auto_program_Click()
{
    if (lockAllows())
        list_.removeSelected();
}

void AutoProgram::Clear_all_From_auto_program_Click()
{
    if (lockAllows())
        list_.clear();
}

// -- brackets ----------------------------------------------------------------------------

QString AutoProgram::Calc_Break_time(int Start_Bracket, int End_bracket, double carriedEnd, double catagory_time) const
{
    // Empty text means no bracket can be measured. expandPlan then skips the fill and does not
    // stop.
    if (Start_Bracket < 0 || End_bracket >= list_.size() || Start_Bracket > End_bracket)
        return {};
    // A row has a usable start only when its day number is present and its start text does not
    // begin with '-'.
    auto validStart = [&](int index) -> std::optional<double> {
        const AutoProgramRow& row = list_.row(index);
        if (row.startNumber.isEmpty() || row.startText.startsWith(QLatin1Char('-')))
            return std::nullopt;
        return numericPrefix(row.startNumber);
    };
    // A previous fill that ran long or short moves this bracket's start to where that fill ended,
    // so the error carries over instead of adding up.
    const std::optional<double> start = carriedEnd > 0 ? std::optional<double>(carriedEnd) : validStart(Start_Bracket);
    const std::optional<double> end = validStart(End_bracket);
    if (!start || !end)
        return {};
    // Worked case: start 10:00:00 and end 10:30:00 give 1800 s. Songs of 200 s and 180 s leave
    // 1420 s, and 300 s already drawn by fills leave 1120 s to fill. A negative result means the
    // bracket overran.
    double seconds = roundHalfUp(kSecondsPerDay * (*end - *start));
    // The end row itself is not counted: its length belongs to the next bracket.
    for (int i = Start_Bracket; i < End_bracket; ++i) {
        const AutoProgramSlot& slot = list_.slotOf(i);
        if (!slot.isFill())
            seconds -= slot.length();
    }
    seconds -= catagory_time;
    // A day number that parsed to infinity or NaN makes the bracket unmeasurable.
    if (!std::isfinite(seconds))
        return {};
    return numberText(seconds);
}

FillSearch AutoProgram::categoryByTime(RunState& run, double moment, qint64 templatePosition, const QString& subFlag)
{
    // The last fill without tracks, in list order, whose moment has come decides the category. A
    // fill with tracks draws its own count and never becomes the category in effect.
    int inEffect = -1;
    for (int i = 0; i < list_.size(); ++i) {
        const AutoProgramSlot& slot = list_.slotOf(i);
        // kSameMoment lets a fill set for exactly this moment count despite rounding of the stored
        // day number.
        if (slot.isFill() && slot.no_tracks < 1 && numericPrefix(list_.row(i).startNumber) <= moment + kSameMoment)
            inEffect = i;
    }
    // No fill in effect gives an empty category, which reportFill turns into "No Catagory
    // Defined".
    if (inEffect < 0)
        return {QString(), subFlag};
    const AutoProgramSlot& slot = list_.slotOf(inEffect);
    if (slot.isCategoryFill())
        return {slot.directory + slot.path, subFlag};
    const QString key = slot.path.trimmed().toUpper();
    auto found = run.templates.find(key);
    // Each template is read from disk once per run and kept under its trimmed, upper-cased name.
    if (found == run.templates.end())
        found = run.templates.emplace(key, templateSearch(slot.path, subFlag)).first;
    return found->second(moment, templatePosition, subFlag);
}

BracketFiller::CategoryAt AutoProgram::fixedSearch(const FillSearch& search)
{
    // The search ignores the moment, position and flag, so every song of the span comes from the
    // same category with the same sub-category flag.
    return [search](double, qint64, const QString&) { return search; };
}

BracketFiller::CategoryAt AutoProgram::templateSearch(const QString& templateName, const QString&)
{
    // Read once per search: a run asks for every song drawn.
    auto fill = std::make_shared<FillTemplate>(FillTemplate::read_fill_template(services_.catalogue(), templateName));
    // The template is shared by every copy of the search. The lambda keeps `this`, so it must not
    // be called after this object is gone.
    return [this, fill](double, qint64 position, const QString& subFlag) -> FillSearch {
        // The position counts the songs drawn so far. A position the template has no row for gives
        // an empty category with the caller's flag.
        const FillTemplateRow* row = fill->rowForPosition(position);
        if (!row)
            return {QString(), subFlag};
        const Catalogue& catalogue = services_.catalogue();
        const QString wanted = row->category.trimmed().toUpper();
        // The row's category is found by trimmed, upper-cased name. The row's own sub-category
        // flag then replaces the caller's, even when no category matches.
        for (const CatalogueCategory& category : catalogue.categories())
            if (category.name.trimmed().toUpper() == wanted)
                return {(category.directory + category.name).toUpper(), row->subCategory};
        return {QString(), row->subCategory};
    };
}

void AutoProgram::outputItem(RunState& run, const AutoProgramSlot& slot, double moment)
{
    const Catalogue& lookup = services_.catalogue();
    // Special rows and uncatalogued paths find no entry and only get appended.
    const int entry = lookup.findSong(slot.path, services_.settings.values().match_song_names_exact);
    if (entry > 0) {
        CatalogueEntry& e = services_.catalogue().entry(entry);
        // A listed song is marked until its replay interval, counted from the moment it will play,
        // has passed.
        e.auto_listed_until = at(moment, e.replay_interval);
    }
    // The path goes in whether or not it is catalogued, so breaks and script rows reach the
    // player.
    run.append(slot.path, moment);
}

void AutoProgram::reportFill(const BracketFiller::Result& result, double start, double end)
{
    // Only running out of material and missing the time are reported. Every other outcome is
    // silent.
    if (result.outcome == BracketFiller::Outcome::OutOfMaterial) {
        if (!result.category.trimmed().isEmpty())
            services_.errors.report(kRunRoutine, {QString(), result.category, QStringLiteral("Not enough Material"),
                                                  QStringLiteral("to fill Bracket")});
        else
            services_.errors.report(kRunRoutine, {QString(), QStringLiteral("No Catagory Defined for"),
                                                  QStringLiteral("times between"), momentText(start), momentText(end)});
    } else if (result.outcome == BracketFiller::Outcome::TimeNotMet) {
        services_.errors.report(kRunRoutine, {QString(), QStringLiteral("Unable to meet time"),
                                              QStringLiteral("in Bracket "), momentText(start), momentText(end)});
    }
}

SongPlacements AutoProgram::placedSongs() const
{
    SongPlacements placed;
    const Catalogue& catalogue = services_.catalogue();
    const bool exact = services_.settings.values().match_song_names_exact;
    // Songs are placed in players relative to the station's present moment, in the plan, and in
    // the log when a hook for it is given.
    placed.addPlayers(services_.players, catalogue, exact, dayNumberFromDateTime(services_.stationTime()));
    placed.addPlan(list_, catalogue, exact);
    // Without the hook, logged songs do not keep the filler from drawing them.
    if (services_.addLoggedSongs)
        services_.addLoggedSongs(placed);
    return placed;
}

QStringList AutoProgram::Auto_program_run(const QString& filename, int pos)
{
    QStringList written;
    // The plan is expanded and written in one trapped step, so an error returns an empty list and
    // loads nothing.
    trapErrors(services_.errorLog, kRunRoutine, [&] { written = finishRun(filename, pos, expandPlan().lines); });
    return written;
}

AutoProgram::PlannedOrder AutoProgram::expandPlan()
{
    // The error list shows only this run's problems.
    services_.errors.clear();
    Catalogue& catalogue = services_.catalogue();
    // With Exclude_played_material set, the filler leaves played songs out. drawFixed reports when
    // that leaves a fill with nothing.
    BracketFiller filler(catalogue, random_, panel_.Exclude_played_material());
    // The filler's marks are reset before the run starts drawing.
    filler.resetMarks();
    const SongPlacements placed = placedSongs();
    filler.setPlacements(&placed);
    RunState run{filler, {}, {}};

    // A template fill searches by song position. A category fill always searches its own directory
    // and name.
    auto searchOf = [&](int rowIndex) -> BracketFiller::CategoryAt {
        const AutoProgramSlot& slot = list_.slotOf(rowIndex);
        const QString flag = list_.row(rowIndex).subCategory;
        if (slot.isTemplateFill())
            return templateSearch(slot.path, flag);
        return fixedSearch({slot.directory + slot.path, flag});
    };
    auto drawFixed = [&](int rowIndex, double start) {
        const AutoProgramSlot& slot = list_.slotOf(rowIndex);
        const BracketFiller::CategoryAt search = searchOf(rowIndex);
        const QString flag = list_.row(rowIndex).subCategory;
        BracketFiller::Result result;
        // Songs are drawn one at a time, each at the moment the ones before it end, and the loop
        // stops at the first draw that finds nothing. Asking for 4 when only 2 remain gives 2.
        for (int i = 0; i < slot.no_tracks; ++i) {
            // Song i of the fill is asked for as position i, so a template's rows follow one
            // another within the fill.
            const BracketFiller::Result one =
                filler.fixedCount(at(start, result.length), search(at(start, result.length), i, flag), 1);
            if (one.entries.empty())
                break;
            result.entries.push_back(one.entries.front());
            result.length += one.length;
        }
        // Every song of the category already played: the run would add nothing without a word.
        if (result.entries.empty() && slot.no_tracks >= 1 && panel_.Exclude_played_material())
            services_.errors.report(kRunRoutine,
                                    {QString(), slot.isTemplateFill() ? slot.path : slot.directory + slot.path,
                                     QStringLiteral("Not enough Material"), QStringLiteral("to fill Bracket")});
        // Drawn songs follow one another from the start, each starting when the filler's length of
        // the previous one ends.
        double moment = start;
        for (int e : result.entries) {
            run.append(catalogue.entry(e).relative_path, moment);
            moment = at(moment, filler.lengthOf(e));
        }
        return result.length;
    };

    int startRow = -1;
    double bracketStart = 0;   // when the current bracket's start row begins
    double elapsed = 0;        // seconds of the current bracket already in the running order
    double takenByDraws = 0;   // of which fixed-count draws of following fills
    double carriedEnd = 0;
    bool stopped = false;
    // An overrun or an exhausted category ends the walk, and the order found so far is then thrown
    // away.
    for (int r = 0; r < list_.size() && !stopped; ++r) {
        const AutoProgramRow& row = list_.row(r);
        const AutoProgramSlot& slot = list_.slotOf(r);
        // Untimed rows go in after what the current bracket already holds, and they count towards
        // the seconds the bracket must fill.
        if (!row.timed()) {
            if (slot.isFill()) {
                // A following fill with tracks draws them where it stands, from
                // its own category; without tracks it only sets the category in
                // effect from its moment on.
                if (slot.no_tracks >= 1) {
                    const double length = drawFixed(r, at(bracketStart, elapsed));
                    elapsed += length;
                    takenByDraws += length;
                }
            } else if (isOutputItem(slot)) {
                // A played untimed row starts where the bracket has reached and moves the bracket
                // on by its own length.
                outputItem(run, slot, at(bracketStart, elapsed));
                elapsed += slot.length();
            }
            continue;
        }

        // A timed row closes the bracket that the previous timed row opened. The first timed row
        // only opens one.
        if (startRow >= 0) {
            const AutoProgramSlot& startSlot = list_.slotOf(startRow);
            // A template's positions start again at 0 for each bracket that a fill opened.
            if (startSlot.isFill())
                filler.template_position = 0;
            // categoryTime is what fills have already drawn into this bracket, so Calc_Break_time
            // does not count it as space still to fill.
            double categoryTime = takenByDraws;
            if (startSlot.isFill() && startSlot.no_tracks >= 1)
                categoryTime += drawFixed(startRow, bracketStart);
            // Untimed songs are subtracted inside Calc_Break_time, and fixed draws through
            // categoryTime.
            const QString toFill = Calc_Break_time(startRow, r, carriedEnd, categoryTime);
            // A carried end is used by one bracket only.
            carriedEnd = 0;
            if (!toFill.isEmpty()) {
                const double L = numericPrefix(toFill);
                const double end = numericPrefix(row.startNumber);
                // Negative seconds mean the rows already placed pass the next timed row. The run
                // reports the overrun and stops, and no order is kept.
                if (L < 0) {
                    services_.errors.report(kRunRoutine, {QString(), QStringLiteral("Bracket Overrun"),
                                                          QStringLiteral("Brackets To close"),
                                                          momentText(bracketStart), momentText(end)});
                    stopped = true;
                    break;
                }
                if (L > 0) {
                    BracketFiller::Bracket bracket;
                    // elapsed already holds the draws of following fills, so they are taken out
                    // and the start row's own draw is added. With 300 s of songs, 100 s of
                    // following draws and 200 s drawn by the start row, the fill starts 600 s in.
                    bracket.start = at(bracketStart, elapsed + categoryTime - takenByDraws);
                    bracket.seconds = L;
                    bracket.negativeDev = numericPrefix(row.negativeDev);
                    // row.text is where Add_track_to_Auto_program keeps the positive deviation.
                    bracket.positiveDev = numericPrefix(row.text);
                    bracket.subFlag = row.subCategory;
                    // The filler asks for the category at each moment, so a fill without tracks
                    // that takes effect partway through changes what is drawn from then on.
                    bracket.categoryAt = [&](double moment, qint64 position, const QString& flag) {
                        return categoryByTime(run, moment, position, flag);
                    };
                    const BracketFiller::Result result = filler.fillByTime(bracket);
                    reportFill(result, bracketStart, end);
                    // Running out of material ends the run with nothing kept. reportFill has
                    // already reported it.
                    if (result.outcome == BracketFiller::Outcome::OutOfMaterial) {
                        stopped = true;
                        break;
                    }
                    double moment = bracket.start;
                    for (int e : result.entries) {
                        run.append(catalogue.entry(e).relative_path, moment);
                        moment = at(moment, filler.lengthOf(e));
                    }
                    // How far the fill missed its target moves the next bracket: a 1120 s bracket
                    // filled with 1135 s starts the next bracket 15 s after its row's time.
                    carriedEnd = at(end, result.length - L);
                }
            }
        }
        startRow = r;
        // The new bracket begins where the last fill actually ended, or at the row's stored
        // moment.
        bracketStart = carriedEnd > 0 ? carriedEnd : numericPrefix(row.startNumber);
        elapsed = 0;
        takenByDraws = 0;
        // A timed song or special row opens its bracket and plays at the bracket's start.
        if (isOutputItem(slot)) {
            outputItem(run, slot, bracketStart);
            elapsed += slot.length();
        }
    }
    // The last timed fill has no bracket to close, but its tracks are still wanted.
    if (!stopped && startRow >= 0) {
        const AutoProgramSlot& startSlot = list_.slotOf(startRow);
        if (startSlot.isFill() && startSlot.no_tracks >= 1)
            drawFixed(startRow, bracketStart);
    }
    // After an overrun or exhausted material nothing of the plan is played, not even what was
    // already placed.
    if (stopped)
        run.order = {};
    return run.order;
}

QStringList AutoProgram::finishRun(const QString& filename, int pos, QStringList work)
{
    QString error;
    // The work file is written atomically. On failure the error goes to the log and nothing is
    // loaded.
    if (!writeTextLinesAtomically(filename, work, &error))
        services_.errorLog.Error_handle_all_modules(kRunRoutine, error, RoutineError::PermissionDenied);
    else if (services_.loadProgram)
        services_.loadProgram(filename, panel_.Auto_program_option_player(), pos);
    // The lines are returned even when writing failed.
    return work;
}

BracketFiller::Result AutoProgram::drawSpan(BracketFiller& filler, const SongPlacements& placed, double seconds,
                                            const BracketFiller::CategoryAt& search, double spanStart)
{
    // Each span starts with fresh marks and then takes the placements, so only what the players,
    // the plan and the log place is left out.
    filler.resetMarks();
    // What the players, the log and the plan already place is not drawn again.
    filler.setPlacements(&placed);
    BracketFiller::Bracket bracket;
    bracket.start = spanStart;
    bracket.seconds = seconds;
    // A span has no deviations and takes its sub-category flag from the panel.
    bracket.subFlag = panel_.Allow_Sub_catagory() ? QStringLiteral("Y") : QStringLiteral("N");
    bracket.categoryAt = search;
    return filler.fillByTime(bracket);
}

QStringList AutoProgram::pathsOf(const std::vector<int>& entries) const
{
    QStringList paths;
    for (int e : entries)
        paths << services_.catalogue().entry(e).relative_path;
    return paths;
}

QStringList AutoProgram::fillSpan(const QString& filename, double seconds, const BracketFiller::CategoryAt& search,
                                  int pos, double spanStart)
{
    QStringList written;
    trapErrors(services_.errorLog, kRunRoutine, [&] {
        // A fresh filler for each span, sharing random_ so each span draws differently.
        BracketFiller filler(services_.catalogue(), random_, panel_.Exclude_played_material());
        const SongPlacements placed = placedSongs();
        const BracketFiller::Result result = drawSpan(filler, placed, seconds, search, spanStart);
        reportFill(result, spanStart, at(spanStart, seconds));
        QStringList work;
        // An exhausted category writes and loads an empty list instead of a partial one.
        if (result.outcome != BracketFiller::Outcome::OutOfMaterial)
            work = pathsOf(result.entries);
        written = finishRun(filename, pos, work);
    });
    return written;
}

void AutoProgram::Check_Click()
{
    if (!lockAllows())
        return;
    Auto_program_run(services_.stationDirectory + kWorkFileName, -1);
    // After a run for Player 2 (index 1), every auto time tab shown in its frame is selected, so
    // the last such tab stays in front.
    if (panel_.Auto_program_option_player() == 1 && services_.window) {
        const QList<AutoTimeTab>& tabs = services_.window->autoTimeTabs();
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs[i].frame == LowerFrame::Player2)
                services_.window->selectAutoTimeTab(i);
    }
}

// -- fills up to a moment ------------------------------------------------------------

void AutoProgram::Auto_Fill_to_time_Click()
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Auto_Fill_to_time_Click()"), [&] {
        const int player = panel_.Auto_program_option_player();
        Players& players = services_.players;
        // The display time is brought up to date before the player's end moment is read.
        players.update_player_display_time(player);
        if (!lockAllows())
            return;
        // The first break row of the player, if any, is where the music goes. Without one the
        // position is -1.
        int breakRow = -1;
        for (int position = 0; position < players.listLength(player); ++position) {
            const int slot = players.slotAt(player, position);
            if (players.tracks().inUse(slot) && players.tracks()[slot].kind() == RowKind::Break) {
                breakRow = position;
                break;
            }
        }
        Auto_event_fill_to_time(services_.datePickers.autoEventDate(), panel_.Auto_event_time(),
                                panel_.auto_catalog_catagory(), breakRow, player, players.state(player).endMoment, -1);
    });
}

void AutoProgram::Auto_event_fill_to_time(QDate work_date, QTime work_time, const QString& work_name, int posi,
                                          int index, double current_end_time, double auto_remain)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Auto_event_fill_to_time()"), [&] {
        // An empty player has no end moment and gets nothing. The fill needs a moment to continue
        // from.
        if (!lockAllows() || !(current_end_time > 0) || !PlayersContext::isPlayer(index))
            return;
        const double target = dayNumberFromDateTime(QDateTime(work_date, work_time));
        // An auto_remain of -1 means the span runs up to the target: an end of 10:00:00 and a
        // target of 10:30:00 give 1800 s. Any other value is taken as the seconds.
        const double seconds = auto_remain != -1 ? auto_remain : (target - current_end_time) * kSecondsPerDay;
        // The guard holds the panel on this player until the function ends, so finishRun loads
        // each span into it.
        const auto toPlayer = targetPlayer(panel_, index);
        const Catalogue& catalogue = services_.catalogue();
        const QString flag = panel_.Allow_Sub_catagory() ? QStringLiteral("Y") : QStringLiteral("N");
        // Each category of that name is drawn for the full span from the same end moment, and each
        // writes and loads the work file in turn.
        for (int row : categoriesNamed(catalogue, work_name)) {
            const CatalogueCategory& category = services_.catalogue().categories()[size_t(row)];
            fillSpan(services_.stationDirectory + kWorkFileName, roundHalfUp(seconds),
                     fixedSearch({category.directory + category.name, flag}), posi, current_end_time);
        }
    });
}

std::optional<QDateTime> AutoProgram::autoEventMoment(const QString& timeText) const
{
    // The time text is read relative to the station's present moment. A text that cannot be read,
    // or a moment that gives no valid date, yields nothing.
    const std::optional<double> moment =
        auto_calc_next_time(timeText, dayNumberFromDateTime(services_.stationTime()));
    if (!moment)
        return std::nullopt;
    const QDateTime result = dateTimeFromDayNumber(*moment);
    return result.isValid() ? std::optional<QDateTime>(result) : std::nullopt;
}

// The last argument is not used. The target moment comes from the time text alone.
void AutoProgram::runAutoRow(int player, const QString& category, const QString& timeText, double)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub runAutoRow()"), [&] {
        const std::optional<QDateTime> target = autoEventMoment(timeText);
        if (!target || !PlayersContext::isPlayer(player))
            return;
        // The end the player had while the auto row stood in it counted the row's own
        // wait up to its moment; the music goes in from the end of what is left.
        Players& players = services_.players;
        players.update_player_display_time(player);
        // The end moment is read after the display update, so it covers only what is left in the
        // player.
        const double moment = players.state(player).endMoment;
        int breakRow = -1;
        for (int position = 0; position < players.listLength(player); ++position) {
            const int slot = players.slotAt(player, position);
            if (players.tracks().inUse(slot) && players.tracks()[slot].kind() == RowKind::Break) {
                breakRow = position;
                break;
            }
        }
        Auto_event_fill_to_time(target->date(), target->time(), category, breakRow, player, moment, -1);
    });
}

void AutoProgram::dropAutoEvent(int player, int position)
{
    trapErrors(services_.errorLog, kDropRoutine, [&] {
        const QString category = panel_.auto_catalog_catagory();
        if (category.isEmpty())
            return;
        const QDateTime moment(services_.datePickers.autoEventDate(), panel_.Auto_event_time());
        // The full text is "dd-MM-yyyy hh:mm:ss". Minutes keeps the last five characters, "mm:ss",
        // and HoursMinutes the last eight, "hh:mm:ss".
        QString text = QLocale::c().toString(moment, QStringLiteral("dd-MM-yyyy hh:mm:ss"));
        if (panel_.Auto_program_event_time_option() == AutoProgramPanel::Minutes)
            text = text.right(5);
        else if (panel_.Auto_program_event_time_option() == AutoProgramPanel::HoursMinutes)
            text = text.right(8);
        // An unknown category is reported and no row is added, so the player never holds an auto
        // row it cannot fill.
        if (categoriesNamed(services_.catalogue(), category).empty()) {
            services_.errors.report(kDropRoutine, {QString(), QStringLiteral("Unrecognized category"), category});
            return;
        }
        // The player keeps only the category and the time text, and runAutoRow reads them back
        // when the row's turn comes.
        services_.players.Program_Track_Auto(player, position, category, text, QString());
    });
}

AutoProgram::DefaultFill AutoProgram::fillPlayerFromDefault(int player, const QString& name, double seconds,
                                                            int position)
{
    DefaultFill filled = DefaultFill::Nothing;
    trapErrors(services_.errorLog, QStringLiteral("Sub fillPlayerFromDefault()"), [&] {
        const Catalogue& catalogue = services_.catalogue();
        const QString flag = panel_.Allow_Sub_catagory() ? QStringLiteral("Y") : QStringLiteral("N");
        BracketFiller::CategoryAt search;
        // A category of that name wins over a template, and only its first match is used. Among
        // templates, the last one with the name is used.
        const std::vector<int> rows = categoriesNamed(catalogue, name);
        if (!rows.empty()) {
            const CatalogueCategory& category = catalogue.categories()[size_t(rows.front())];
            search = fixedSearch({category.directory + category.name, flag});
        } else {
            // Template names compare trimmed and upper-cased, as in addFills.
            const QString wanted = name.trimmed().toUpper();
            for (const FillTemplateRef& ref : catalogue.fillTemplates())
                if (ref.name.trimmed().toUpper() == wanted)
                    search = templateSearch(ref.name, flag);
        }
        // A name that is neither a category nor a template returns Nothing and writes no file.
        if (!search)
            return;
        const auto toPlayer = targetPlayer(panel_, player);
        // The fill follows the player's list, or starts now when the player has no end moment.
        const double start = services_.players.state(player).endMoment > 0
                                 ? services_.players.state(player).endMoment
                                 : dayNumberFromDateTime(services_.stationTime());
        const double wanted = roundHalfUp(seconds);
        BracketFiller filler(services_.catalogue(), random_, panel_.Exclude_played_material());
        const SongPlacements placed = placedSongs();
        BracketFiller::Result result = drawSpan(filler, placed, wanted, search, start);
        filled = DefaultFill::Drawn;
        if (result.outcome == BracketFiller::Outcome::OutOfMaterial) {
            // Nobody is there to choose: songs heard again too soon beat silence.
            const BracketFiller::Result oldest =
                filler.leastRecentlyPlayed({result.category, result.subFlag}, at(start, result.length),
                                           wanted - result.length, result.entries);
            result.entries.insert(result.entries.end(), oldest.entries.begin(), oldest.entries.end());
            filled = DefaultFill::LeastRecentlyPlayed;
        }
        // Nothing drawn even from the least recently played songs returns Nothing, so the caller
        // can report it.
        if (result.entries.empty()) {
            filled = DefaultFill::Nothing;
            return;
        }
        finishRun(services_.stationDirectory + kWorkFileName, position, pathsOf(result.entries));
    });
    return filled;
}

// -- files ---------------------------------------------------------------------------

bool AutoProgram::Auto_program_save(const QString& file_name)
{
    bool saved = false;
    trapErrors(services_.errorLog, QStringLiteral("Sub Auto_program_save()"), [&] {
        // A locked player or an empty name saves nothing and reports nothing. A write that fails
        // is thrown, caught by trapErrors and logged.
        if (!lockAllows() || file_name.isEmpty())
            return;
        QString error;
        saved = writeTextLinesAtomically(file_name, AutoProgramFile::write(list_), &error);
        if (!saved)
            throw RoutineError(error, RoutineError::PermissionDenied);
    });
    return saved;
}

void AutoProgram::Auto_program_load(const QString& file_name)
{
    if (!lockAllows() || file_name.isEmpty())
        return;
    // With Auto_program_load_Relative set, the plan is moved so its first row falls on the panel's
    // moment.
    loadPlan(file_name, services_.settings.values().Auto_program_load_Relative ? std::optional<double>(pickerMoment())
                                                                                : std::nullopt);
}

QStringList AutoProgram::runPlanFile(const QString& file_name, double windowStart, int player, double from)
{
    QStringList written;
    trapErrors(services_.errorLog, kRunRoutine, [&] {
        // The panel's plan is replaced by the file's. Whatever was on the panel is lost.
        list_.clear();
        // The file's first row is moved to the window's start and the rest keep their spacing.
        loadPlan(file_name, windowStart);
        // The guard holds the panel on the auto pilot's player while the order is built and
        // loaded.
        const auto toPlayer = targetPlayer(panel_, player);
        const PlannedOrder order = expandPlan();
        const Catalogue& catalogue = services_.catalogue();
        const bool exact = services_.settings.values().match_song_names_exact;
        QStringList rest;
        for (qsizetype i = 0; i < order.lines.size(); ++i) {
            const int entry = catalogue.findSong(order.lines[i], exact);
            // The playing length is duration minus fade-out, never below zero. Uncatalogued lines
            // count as zero long.
            const double length =
                entry > 0 ? std::max(0.0, catalogue.entry(entry).duration - catalogue.entry(entry).fade_out) : 0;
            // An item still playing at `from` goes in whole; what would be over by then does not.
            if (at(order.starts[size_t(i)], length) > from + kSameMoment)
                rest << order.lines[i];
        }
        // What is left goes to the end of the player's list.
        written = finishRun(services_.stationDirectory + kWorkFileName, -1, rest);
    });
    return written;
}

void AutoProgram::loadPlan(const QString& file_name, std::optional<double> relativeTo)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Auto_program_load()"), [&] {
        // The file name is matched without regard to case. A missing file is thrown as
        // FileNotFound and logged, and it adds no rows.
        const std::optional<QStringList> lines = readTextLines(resolvePathCaseInsensitive(file_name));
        if (!lines)
            throw RoutineError(QStringLiteral("File not found"), RoutineError::FileNotFound);
        std::optional<double> firstStored;
        Players& players = services_.players;
        for (const AutoProgramFileRecord& record : AutoProgramFile::read(*lines)) {
            double start = record.start;
            // Stored starts 10:00 and 10:30 loaded relative to 14:00 become 14:00 and 14:30,
            // because the first record is the anchor.
            if (relativeTo) {
                if (!firstStored)
                    firstStored = record.start;
                start = *relativeTo + (record.start - *firstStored);
            }
            // The kind is compared on its first 21 characters, upper-cased.
            const QString kind = record.kind.left(21).toUpper();
            if (kind == AutoProgramSlot::kFillCategory) {
                const Catalogue& catalogue = services_.catalogue();
                AutoProgramAddition addition =
                    AutoProgramAddition::fill(AutoProgramAddition::Kind::CategoryFill, {}, {}, record.positiveDev,
                                              record.negativeDev, start, record.subCategory, record.noTracks);
                for (int row : categoriesNamed(catalogue, record.path)) {
                    addition.Catagory_name = catalogue.categories()[size_t(row)].name;
                    addition.catalog_dir = catalogue.categories()[size_t(row)].directory;
                    Add_track_to_Auto_program(addition);
                }
            } else if (kind == AutoProgramSlot::kFillTemplate) {
                const QString wanted = record.path.trimmed().toUpper();
                // A template row takes its sub-category choice from the panel. A category row
                // keeps the file's.
                AutoProgramAddition addition =
                    AutoProgramAddition::fill(AutoProgramAddition::Kind::TemplateFill, {}, {}, record.positiveDev,
                                              record.negativeDev, start, panel_.Allow_Sub_catagory(), record.noTracks);
                for (const FillTemplateRef& ref : services_.catalogue().fillTemplates()) {
                    if (ref.name.trimmed().toUpper() != wanted)
                        continue;
                    addition.Catagory_name = ref.name;
                    Add_track_to_Auto_program(addition);
                }
            } else {
                const int entry = services_.catalogue().findSong(record.path,
                                                                 services_.settings.values().match_song_names_exact);
                // A song no longer in the catalogue is dropped without a word.
                if (entry <= 0)
                    continue;  // no longer catalogued: dropped
                // Add_track_to_Auto_program reads the song from Link_song, so it is pointed at the
                // entry for the one call and restored after. The call traps its own errors, so the
                // restore is always reached.
                const QString saved = players.Link_song();
                players.setLink_song(QString::number(entry));
                Add_track_to_Auto_program(AutoProgramAddition::entry(record.positiveDev, record.negativeDev, start,
                                                                     record.subCategory, record.noTracks));
                players.setLink_song(saved);
            }
        }
    });
}

bool AutoProgram::Auto_program_save_as_fill(const QString& file_name)
{
    bool saved = false;
    trapErrors(services_.errorLog, QStringLiteral("Sub Auto_program_save_as_fill()"), [&] {
        if (file_name.isEmpty())
            return;
        QStringList lines;
        for (int i = 0; i < list_.size(); ++i) {
            const AutoProgramSlot& slot = list_.slotOf(i);
            // Only category fills become template rows. Template fills, songs and special rows are
            // left out of the file.
            if (slot.isCategoryFill())
                lines << FillTemplate::rowLines(slot.no_tracks, slot.path, list_.row(i).subCategory);
        }
        QString error;
        saved = writeTextLinesAtomically(file_name, lines, &error);
        if (!saved)
            throw RoutineError(error, RoutineError::PermissionDenied);
    });
    return saved;
}

void AutoProgram::Drag_and_drop_to_auto_list(const ControlDrag& source)
{
    // A drop from the catalogue adds the song picked there, which Link_song names.
    if (isCatalogueSource(source.name)) {
        Add_song_to_auto_program_Click();
    } else if (source.name == kBreakDragBox) {
        Players& players = services_.players;
        const QString saved = players.Link_song();
        // Entry 1 is the break, so a drop from the break box adds a break row.
        players.setLink_song(QStringLiteral("1"));
        Add_song_to_auto_program_Click();
        players.setLink_song(saved);
    } else if (source.name == kAutoCatalogCategoryBox) {
        Add_Fill_to_auto_program_Click();
    }
}

LogAutoProgram AutoProgram::logAutoProgram()
{
    LogAutoProgram hooks;
    // The log reads the panel's deviations, sub-category choice and track count when it needs
    // them.
    hooks.panelValues = [this] {
        return AutoProgramPanelValues{panel_.Positive_dev_add(), panel_.Negitive_dev_add(), panel_.Allow_Sub_catagory(),
                                      panel_.Auto_program_no_tracks()};
    };
    // Like loadPlan, this points Link_song at the log item's entry for one addition and then
    // restores it.
    hooks.Add_track_to_Auto_program = [this](const AutoProgramLogItem& item) {
        Players& players = services_.players;
        const QString saved = players.Link_song();
        players.setLink_song(QString::number(item.entry));
        // The track count is truncated and clamped to 0..32767, as on the panel.
        const double tracks = std::trunc(numericPrefix(item.No_tracks));
        Add_track_to_Auto_program(AutoProgramAddition::entry(item.Pos_dev, item.Neg_dev,
                                                             dayNumberFromDateTime(item.Start_time),
                                                             item.Allow_Sub_catagory,
                                                             int(std::clamp(tracks, 0.0, 32767.0))));
        players.setLink_song(saved);
    };
    return hooks;
}

} // namespace zarvo
