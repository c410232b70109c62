#pragma once

#include "player/automation/log_event.h"

#include <QAbstractTableModel>
#include <QList>

namespace zarvo {

// log_info: the loaded day's events in file order, numbered from 1. One column per
// field, in the order time, reference, description 1, description 2, length.
class LogEventTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Time, RefNo, Description1, Description2, Length, ColumnCount };

    explicit LogEventTable(QObject* parent = nullptr);

    int count() const { return int(events_.size()); }
    bool hasEvent(int number) const { return number >= 1 && number <= count(); }
    // `number` must satisfy hasEvent().
    const LogEvent& event(int number) const { return events_[number - 1]; }
    const QList<LogEvent>& events() const { return events_; }

    void replace(QList<LogEvent> events);
    void clear() { replace({}); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static const QString& cellOf(const LogEvent& event, int column);

private:
    QList<LogEvent> events_;
};

} // namespace zarvo
