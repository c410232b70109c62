#pragma once

#include <QString>

namespace zarvo {

// A row of the category table: the break row, a catalogue-group marker, a category
// (a directory path relative to its catalogue directory) or the closing sentinel.
// start_position is the browse position (from 1) of the row's first entry; a row's
// entries end where the next row's start.
struct CatalogueCategory
{
    QString name;
    int start_position = 0;
    QString directory;
};

} // namespace zarvo
