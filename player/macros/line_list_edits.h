#pragma once

#include <QList>
#include <QStringList>

namespace zarvo {

// The edits the macro editor's two lists share ("Delete", "Move Up", "Move Down"),
// each on a list of lines and the rows selected in it.

// Removes every selected row.
void removeSelectedLines(QStringList& lines, const QList<int>& selected);
// Moves every selected row one place up (down), a selected row never passing another
// selected row or the end of the list; returns the rows the selection is on afterwards.
QList<int> moveSelectedLinesUp(QStringList& lines, const QList<int>& selected);
QList<int> moveSelectedLinesDown(QStringList& lines, const QList<int>& selected);

} // namespace zarvo
