#pragma once

#include "player/automation/auto_program_slot.h"

#include <QAbstractTableModel>
#include <QString>

#include <set>
#include <vector>

namespace zarvo {

// One row of the plan as the list shows it (Auto_program_list): the columns hold the
// texts the run reads back, so a plan loaded from a file behaves as one typed in.
struct AutoProgramRow
{
    static inline const QString kNoDeviation = QStringLiteral("--");
    static inline const QString kNoStart = QStringLiteral("------------");

    QString text;         // positive deviation, or "--" for an item without its own time
    QString negativeDev;  // sub-item 1: negative deviation, or "--"
    QString subCategory;  // sub-item 2: "Y" or "N"
    QString startText;    // sub-item 3: "dd/mm/yy hh:mm:ss AMPM", or "------------"
    QString description;  // sub-item 4
    QString noTracks;     // sub-item 5
    QString startNumber;  // sub-item 6: the start as a day number
    int slot = -1;        // the row's key is "A" + slot
    bool selected = false;

    QString key() const { return QStringLiteral("A") + QString::number(slot); }
    // A row is timed when it has a time of its own.
    bool timed() const { return !text.startsWith(kNoDeviation); }
};

// The auto program's plan: its rows in order and the slots they stand for. A slot is
// taken by an added row and freed by deleting it, lowest free slot first.
class AutoProgramList : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kSlotCapacity = 200000;
    enum Column { PositiveDev, NegativeDev, SubCategory, Start, Description, Tracks, StartNumber, ColumnCount };

    explicit AutoProgramList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int size() const { return int(rows_.size()); }
    const AutoProgramRow& row(int index) const { return rows_[size_t(index)]; }
    const AutoProgramSlot& slotOf(int rowIndex) const { return slots_[size_t(rows_[size_t(rowIndex)].slot)]; }
    const AutoProgramSlot& slot(int number) const { return slots_[size_t(number)]; }

    // Takes the lowest free slot for `slot` and appends `row` for it. False when every
    // slot is taken.
    bool append(AutoProgramRow row, AutoProgramSlot slot);
    // Removes the selected rows (or all), freeing their slots.
    void removeSelected();
    void clear();

    void setSelected(int rowIndex, bool selected);
    void clearSelection();

private:
    std::vector<AutoProgramRow> rows_;
    std::vector<AutoProgramSlot> slots_;
    std::set<int> freeSlots_;
};

} // namespace zarvo
