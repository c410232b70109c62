/*
 * Delete, Move Up and Move Down on a list of lines: the selected rows first become one flag per
 * line, and each move swaps lines and flags together so the flags keep tracking the selection.
 */
#include "player/macros/line_list_edits.h"

#include <algorithm>
#include <vector>

namespace zarvo {
namespace {

// Rows outside the list are dropped, and a row named twice counts once.
std::vector<bool> selectionMask(qsizetype size, const QList<int>& selected)
{
    std::vector<bool> mask(size_t(size), false);
    for (int row : selected)
        if (row >= 0 && row < size)
            mask[size_t(row)] = true;
    return mask;
}

QList<int> rowsOf(const std::vector<bool>& mask)
{
    QList<int> rows;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i])
            rows.append(int(i));
    return rows;
}

} // namespace

void removeSelectedLines(QStringList& lines, const QList<int>& selected)
{
    const std::vector<bool> mask = selectionMask(lines.size(), selected);
    // Removing from the end keeps every lower index pointing at the line it named.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (mask[size_t(i)])
            lines.removeAt(i);
}

QList<int> moveSelectedLinesUp(QStringList& lines, const QList<int>& selected)
{
    std::vector<bool> mask = selectionMask(lines.size(), selected);
    // Scanning top-down, a selected row only swaps with an unselected one above it, so a block at
    // the top stays put: of four lines, {1,2} becomes {0,1}, and {0,2} also becomes {0,1}.
    for (size_t i = 1; i < mask.size(); ++i) {
        if (mask[i] && !mask[i - 1]) {
            lines.swapItemsAt(qsizetype(i), qsizetype(i - 1));
            std::vector<bool>::swap(mask[i], mask[i - 1]);
        }
    }
    return rowsOf(mask);
}

QList<int> moveSelectedLinesDown(QStringList& lines, const QList<int>& selected)
{
    std::vector<bool> mask = selectionMask(lines.size(), selected);
    for (size_t i = mask.size(); i-- > 1;) {
        if (mask[i - 1] && !mask[i]) {
            lines.swapItemsAt(qsizetype(i), qsizetype(i - 1));
            std::vector<bool>::swap(mask[i], mask[i - 1]);
        }
    }
    return rowsOf(mask);
}

} // namespace zarvo
