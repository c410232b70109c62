/*
 * Keeps the operator's error list as a Qt list model. report first writes the message as one
 * folded line to the lasting error log when there is one, then append lists its lines, drops the
 * oldest rows beyond kMostLines and raises attentionWanted only once until seenByOperator resets
 * the flag.
 */
#include "player/models/error_list_model.h"

#include "common/folded_error_log.h"

namespace zarvo {

namespace {

// A message as one error-log line: its lines, blanks and line breaks inside them
// folded, joined by one blank; empty lines (spacers in the list) are left out.
QString logText(const QStringList& lines)
{
    QStringList parts;
    for (const QString& line : lines) {
        // simplified trims the ends and turns each run of blanks, tabs or line breaks into one
        // blank, so a line of only whitespace drops out.
        const QString part = line.simplified();
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

ErrorListModel::ErrorListModel(FoldedErrorLog* lasting, QObject* parent) : QAbstractListModel(parent), lasting_(lasting)
{
}

int ErrorListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ErrorListModel::data(const QModelIndex& index, int role) const
{
    // Display and tool tip show the same text; every other role gets an empty value.
    if (!index.isValid() || index.row() >= entries_.size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return entries_.at(index.row());
}

void ErrorListModel::append(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const int row = static_cast<int>(entries_.size());
    beginInsertRows(QModelIndex(), row, row + static_cast<int>(lines.size()) - 1);
    entries_.append(lines);
    endInsertRows();
    // Rows are inserted first and the oldest removed afterwards, each with its own begin and end
    // calls. Example: 998 rows plus 5 new lines make 1003, so surplus 3 removes rows 0 to 2.
    const int surplus = static_cast<int>(entries_.size()) - kMostLines;
    if (surplus > 0) {
        beginRemoveRows(QModelIndex(), 0, surplus - 1);
        entries_.remove(0, surplus);
        endRemoveRows();
    }
    // Only the first message after the flag was cleared asks for the tab; later ones are just
    // listed.
    if (!waitingForOperator_) {
        waitingForOperator_ = true;
        emit attentionWanted();
    }
}

void ErrorListModel::report(const QString& routine, const QStringList& lines)
{
    if (lasting_) {
        const QString text = logText(lines);
        // A message whose lines are all blank is not written to the log, though its lines are
        // still listed.
        if (!text.isEmpty())
            lasting_->write(routine, text);
    }
    append(lines);
}

void ErrorListModel::addError(const QString& text)
{
    append({text});
}

void ErrorListModel::clear()
{
    // Clearing leaves waitingForOperator_ as it is; only seenByOperator resets it.
    if (entries_.isEmpty())
        return;
    beginResetModel();
    entries_.clear();
    endResetModel();
}

void ErrorListModel::seenByOperator()
{
    waitingForOperator_ = false;
}

} // namespace zarvo
