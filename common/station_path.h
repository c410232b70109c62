#pragma once

#include <QString>
#include <QStringView>

namespace zarvo {

// Paths stored inside station files use "\" between their parts. These convert at
// the file-system boundary, and only there.
QString storedPathToNative(QStringView stored);
QString nativePathToStored(QStringView native);

// Station files move between machines whose file systems differ in case. Returns
// `path` when it exists; otherwise the path whose parts match `path`'s parts without
// regard to case, when there is one; otherwise `path` unchanged.
QString resolvePathCaseInsensitive(const QString& path);

// A stored relative path (with "\") under a native directory, resolved as above.
QString stationFilePath(const QString& baseDirectory, QStringView storedRelative);

// A file named by a command (a macro line, a key, a script): "\" or "/" between its
// parts, a relative name taken from `stationDirectory`, surrounding blanks dropped,
// and the parts matched without regard to case as far as they exist. A file still to
// be written keeps its own name in the folder that matched.
QString resolveNamedFile(const QString& stationDirectory, const QString& name);

// `directory` with one trailing "/" (absolute directories in settings are kept so).
QString withTrailingSlash(const QString& directory);

// The name a save dialog returns, with the extension of its chosen filter (the first
// pattern of "Program Files(*.prg)") appended when the typed name has none, so a list
// saved as "mylist" is found again by the open dialog's filter. A filter of every file
// ("*.*", "*") or an empty name leaves the name as typed.
QString withFilterExtension(const QString& fileName, QStringView selectedFilter);

} // namespace zarvo
