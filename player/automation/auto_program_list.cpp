/*
 * Keeps the plan's rows in a vector and presents them to Qt views as a flat table, one column per
 * row text. A second table holds the slots, indexed by each row's slot number. append takes a
 * slot, reusing the lowest freed number or else growing the table up to kSlotCapacity, and then
 * adds the row. removeSelected gives slots back to the free set, and clear empties all three
 * containers together. Every row insertion and removal sits between the model's begin and end
 * calls so attached views stay in step.
 */
#include "player/automation/auto_program_list.h"

namespace zarvo {

AutoProgramList::AutoProgramList(QObject* parent) : QAbstractTableModel(parent) {}

int AutoProgramList::rowCount(const QModelIndex& parent) const
{
    // A valid parent would mean a child of a row; the table is flat, so only the root has rows.
    return parent.isValid() ? 0 : size();
}

int AutoProgramList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AutoProgramList::data(const QModelIndex& index, int role) const
{
    // Only the display role yields data, so views get no edit, tooltip or decoration values.
    if (!index.isValid() || index.row() >= size() || role != Qt::DisplayRole)
        return {};
    const AutoProgramRow& r = rows_[size_t(index.row())];
    switch (index.column()) {
    case PositiveDev: return r.text;
    case NegativeDev: return r.negativeDev;
    // The stored "Y" or "N" text is returned, not a bool.
    case SubCategory: return r.subCategory;
    case Start: return r.startText;
    case Description: return r.description;
    case Tracks: return r.noTracks;
    case StartNumber: return r.startNumber;
    default: return {};
    }
}

QVariant AutoProgramList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const captions[ColumnCount] = {"+ Dev", "- Dev", "Sub", "Start", "Description",
                                                      "Tracks", "Start (day)"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section]) : QVariant();
}

bool AutoProgramList::append(AutoProgramRow row, AutoProgramSlot slot)
{
    int number;
    if (!freeSlots_.empty()) {
        // std::set is ordered, so begin() is the lowest freed number: after freeing 5 and then 2,
        // the next append gets 2.
        number = *freeSlots_.begin();
        freeSlots_.erase(freeSlots_.begin());
    } else if (int(slots_.size()) < kSlotCapacity) {
        // With nothing freed, the new number is the table's size, so slots are numbered densely
        // from 0.
        number = int(slots_.size());
        slots_.emplace_back();
    } else {
        return false;
    }
    slot.in_use = true;
    slots_[size_t(number)] = std::move(slot);
    row.slot = number;
    const int at = size();
    beginInsertRows(QModelIndex(), at, at);
    rows_.push_back(std::move(row));
    endInsertRows();
    return true;
}

void AutoProgramList::removeSelected()
{
    // Walking from the end means erasing row i leaves the indices of the rows still to visit
    // unchanged.
    for (int i = size() - 1; i >= 0; --i) {
        if (!rows_[size_t(i)].selected)
            continue;
        const int number = rows_[size_t(i)].slot;
        // The slot is reset to a default value but kept in the table, so other rows' slot numbers
        // still index correctly.
        slots_[size_t(number)] = AutoProgramSlot{};
        freeSlots_.insert(number);
        beginRemoveRows(QModelIndex(), i, i);
        rows_.erase(rows_.begin() + i);
        endRemoveRows();
    }
}

void AutoProgramList::clear()
{
    // A full reset is used because the slot table and free set are emptied too, so numbering
    // restarts at 0.
    beginResetModel();
    rows_.clear();
    slots_.clear();
    freeSlots_.clear();
    endResetModel();
}

void AutoProgramList::setSelected(int rowIndex, bool selected)
{
    // Out-of-range indices are ignored, and no change signal is emitted because selection is not a
    // displayed column.
    if (rowIndex >= 0 && rowIndex < size())
        rows_[size_t(rowIndex)].selected = selected;
}

void AutoProgramList::clearSelection()
{
    for (AutoProgramRow& r : rows_)
        r.selected = false;
}

} // namespace zarvo
