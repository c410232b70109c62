#pragma once

#include "common/error_log.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zarvo::cataloguer {

// One directory of a catalogue tree and the category settings that rule it.
struct WorkItem
{
    QString directory;    // native, with a trailing "/"
    QString category;     // relative to the tree's top, stored form with a trailing "\" ("" for the top)
    QString settingsFile; // the "category.csf" that applies, "" when none does
    QStringList files;    // matching file names, filled by the build
    QString discImage;    // the CUE sheet when this "directory" is a disc image, else ""
};

// Lists every directory of the tree under `root` breadth first. A directory without
// settings of its own inherits those of its nearest ancestor that has them. The list
// comes back sorted by its text, without regard to case. Directories whose names
// Windows-1252 cannot hold are left out (with their sub-directories) and logged, and
// a directory reached a second time through a link is not walked again. With
// `discImages`, every CUE sheet found is listed as a directory of its own whose files
// are the disc's tracks ("disc.cue/Track01.cda" …), ruled by the settings of the
// directory that holds it.
std::vector<WorkItem> walkCatalogueTree(const QString& root, const ErrorLog& errorLog,
                                        const std::function<void(const QString&)>& scanning = {},
                                        bool discImages = false);

// The directory's own "category.csf" (found without regard to case), or "".
QString ownSettingsFile(const QString& directory);

// The "category.csf" that rules `directory` in the tree under `root` (both native,
// with a trailing "/"): its own, else that of its nearest ancestor within the tree
// that has one; "" when none does.
QString inheritedSettingsFile(const QString& directory, const QString& root);

} // namespace zarvo::cataloguer
