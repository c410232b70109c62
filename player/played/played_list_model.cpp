/*
 * Serves the played rows as a flat three-column table. The rows live in one vector, and append,
 * removeAt and clear wrap each change in the matching begin and end calls so attached views stay
 * in step. data() formats the stored day number for each column through the static formatters,
 * which other code can also call directly.
 */
#include "player/played/played_list_model.h"

#include "common/day_number.h"
#include "player/played/played_report.h"

namespace zarvo {

PlayedListModel::PlayedListModel(QObject* parent) : QAbstractTableModel(parent) {}

int PlayedListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and any valid parent has none, as Qt expects
    // of a table model.
    return parent.isValid() ? 0 : int(rows_.size());
}

int PlayedListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlayedListModel::data(const QModelIndex& index, int role) const
{
    // An index past the end of the vector, such as one kept across a removal, gives an empty
    // variant instead of reading beyond the rows.
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const PlayedRow& row = rows_[size_t(index.row())];
    // The moment as the played log holds it, for whoever needs more than the display.
    if (role == Qt::UserRole && index.column() == DayNumberColumn)
        return played_report::dayNumberText(row.playedAt);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case TimePlayedColumn: return timePlayedText(row.playedAt);
    case FileColumn: return row.file;
    case DayNumberColumn: return dateTimeText(row.playedAt);
    default: return {};
    }
}

QVariant PlayedListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case TimePlayedColumn: return tr("Time Played");
    case FileColumn: return tr("File");
    case DayNumberColumn: return tr("Date");
    default: return {};
    }
}

void PlayedListModel::append(PlayedRow row)
{
    const int at = int(rows_.size());
    // The new row's number is the old size, so with 4 rows row 4 is inserted. Views are told
    // before the vector grows, as Qt requires.
    beginInsertRows({}, at, at);
    rows_.push_back(std::move(row));
    endInsertRows();
    // Emitted only after endInsertRows, so a view that scrolls to the row finds it already
    // present.
    emit rowAppended(at);
}

void PlayedListModel::removeAt(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void PlayedListModel::clear()
{
    // A model reset drops every row from the views in one step instead of one removal per row.
    beginResetModel();
    rows_.clear();
    endResetModel();
}

QString PlayedListModel::timePlayedText(double playedAt)
{
    return formatReportStamp(dateTimeFromDayNumber(playedAt));
}

QString PlayedListModel::dateTimeText(double playedAt)
{
    // The date and time forms the rest of the window shows (the log's date, the clocks).
    const QDateTime moment = dateTimeFromDayNumber(playedAt);
    return formatDateDDMMYY(moment.date()) + QLatin1Char(' ') + formatHms(moment.time());
}

} // namespace zarvo
