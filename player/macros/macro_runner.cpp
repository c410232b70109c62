/*
 * Keeps a queue of running macro files in a string list model, where each block is a heading line
 * followed by the file's lines not yet run. load_macro_to_run appends blocks at the end. Each
 * enabled timer tick walks the queue and, at every heading, hands the line after it to the command
 * runner. That answer decides whether the line is kept, rewritten or removed, or whether matching
 * blocks are erased once the scan ends. Errors inside a load or a step are passed to trapErrors
 * with the routine's name, and the COM data buffers are emptied at the end of each enabled tick.
 */
#include "player/macros/macro_runner.h"

#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "player/macros/macro_command.h"

#include <QFileInfo>

namespace zarvo {
namespace {

const QString kLoadRoutine = QStringLiteral("Function load_macro_to_run");
const QString kTickRoutine = QStringLiteral("Sub Macro_run_timer_Timer()");
const QString kHeadingKey = QStringLiteral("<<MACRO RUNNING>>");
// The heading's own text before the path: "<<Macro Running>> " less its blank.
constexpr qsizetype kHeadingPrefixLength = 17;

} // namespace

// The error log and the buffers are held by reference, so both must outlive the runner.
MacroRunner::MacroRunner(const ErrorLog& errorLog, QString stationDirectory, ComDataBuffers& buffers,
                         QObject* parent)
    : QObject(parent), errorLog_(errorLog), stationDirectory_(std::move(stationDirectory)), buffers_(buffers)
{
}

void MacroRunner::setEnable_macro(bool on)
{
    // enableChanged is emitted only on a real change.
    if (enabled_ == on)
        return;
    enabled_ = on;
    emit enableChanged(on);
}

QString MacroRunner::line(int row) const
{
    return queue_.data(queue_.index(row)).toString();
}

void MacroRunner::removeLine(int row)
{
    queue_.removeRows(row, 1);
}

void MacroRunner::setLine(int row, const QString& text)
{
    queue_.setData(queue_.index(row), text);
}

bool MacroRunner::isHeading(const QString& text)
{
    return text.trimmed().toUpper().startsWith(kHeadingKey);
}

void MacroRunner::load_macro_to_run(const QString& path)
{
    trapErrors(errorLog_, kLoadRoutine, [&] {
        // The limit is checked before the file is added, so one long file can take the queue past
        // it.
        if (count() >= kQueueLimit)
            return;
        const QString file = resolveNamedFile(stationDirectory_, path);
        const std::optional<QStringList> read = QFileInfo(file).isFile() ? readTextLines(file) : std::nullopt;
        if (!read)
            throw RoutineError(QStringLiteral("File not found: %1").arg(path), RoutineError::FileNotFound);
        QStringList block;
        // The blank separator becomes the last line of the block before it. That block later runs
        // it as an empty command, which is simply removed.
        if (count() > 0)
            block.append(QStringLiteral(" "));
        block.append(kHeading + path);
        block.append(*read);
        const int at = count();
        queue_.insertRows(at, int(block.size()));
        for (int i = 0; i < block.size(); ++i)
            setLine(at + i, block[i]);
    });
}

void MacroRunner::Clear_macros()
{
    queue_.setStringList({});
}

int MacroRunner::runBlock(int row, std::optional<QString>& eraseName)
{
    // The heading of a finished block goes, and the scan looks at the same row again.
    if (row == count() - 1 || isHeading(line(row + 1))) {
        removeLine(row);
        return row;
    }
    const int current = row + 1;
    const QString text = line(current);
    const QString result = text.trimmed().isEmpty() || !runCommand_ ? QString() : runCommand_(text);
    // The command may have changed the queue ("Clear Macros", "Run Macro").
    if (current >= count())
        return count();
    // A wait that is not over keeps its line. The scan moves past it, so this block runs nothing
    // more in this tick.
    if (result == MacroResult::kDoNotDelete)
        return current + 1;
    if (result.startsWith(MacroResult::kChange)) {
        // The line is rewritten in place, and the new text is what this block meets on the next
        // tick.
        setLine(current, result.mid(MacroResult::kChange.size()).trimmed());
        return current;
    }
    removeLine(current);
    if (result.toUpper().startsWith(MacroResult::kErase)) {
        eraseName = result.mid(MacroResult::kErase.size());
        // Returning count() ends the tick's scan, so the erase is applied only after the loop.
        return count();
    }
    return current;
}

void MacroRunner::eraseBlocks(const QString& name)
{
    QStringList kept;
    bool removing = false;
    for (const QString& text : queue_.stringList()) {
        if (isHeading(text))
            removing = text.mid(kHeadingPrefixLength).toUpper().contains(name);
        if (!removing)
            kept.append(text);
    }
    queue_.setStringList(kept);
}

void MacroRunner::Macro_run_timer_Timer()
{
    if (!enabled_)
        return;
    std::optional<QString> eraseName;
    int row = 0;
    while (row < count()) {
        const int at = row;
        trapErrors(errorLog_, kTickRoutine, [&] {
            const QString text = line(at);
            // Lines that are not headings are skipped here, so each block runs at most one line
            // per tick.
            row = isHeading(text) ? runBlock(at, eraseName) : at + 1;
        });
        // When a thrown error leaves row equal to at, the scan would repeat the same line forever.
        // Moving on avoids that, while a returned row that points at a heading is kept so that
        // heading gets its turn.
        if (row == at && !isHeading(line(at)))
            ++row;  // an error left the scan in place: go on with the next line
    }
    if (eraseName)
        trapErrors(errorLog_, kTickRoutine, [&] { eraseBlocks(*eraseName); });
    // The buffers are emptied only after every block has had its line this tick.
    buffers_.clear();
}

} // namespace zarvo
