/*
 * Shows the loaded log events to Qt views as a read-only table: one row per event and one column
 * per field, with display text only. replace swaps in a whole new list, and the other methods read
 * from the stored events.
 */
#include "player/automation/log_event_table.h"

namespace zarvo {

LogEventTable::LogEventTable(QObject* parent) : QAbstractTableModel(parent) {}

void LogEventTable::replace(QList<LogEvent> events)
{
    // The reset brackets make attached views drop every row and read the model again.
    beginResetModel();
    events_ = std::move(events);
    endResetModel();
}

int LogEventTable::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so no index has children.
    return parent.isValid() ? 0 : count();
}

int LogEventTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const QString& LogEventTable::cellOf(const LogEvent& event, int column)
{
    switch (column) {
    case RefNo:
        return event.Log_ref_no;
    case Description1:
        return event.Log_description_1;
    case Description2:
        return event.Log_description_2;
    case Length:
        return event.log_len;
    default:
        // Time, and any column number out of range, falls back to the log time. The result refers
        // into the event, so the event must outlive it.
        return event.log_time;
    }
}

QVariant LogEventTable::data(const QModelIndex& index, int role) const
{
    // Other roles and out-of-range cells return an empty variant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count() || index.column() >= ColumnCount)
        return {};
    return cellOf(events_[index.row()], index.column());
}

QVariant LogEventTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles must stay in the order of the Column enum.
    static const char* const titles[] = {"Time", "Ref", "Description", "Description 2", "Length"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(titles[section]) : QVariant();
}

} // namespace zarvo
