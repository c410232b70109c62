#pragma once

#include <QString>

namespace zarvo::cataloguer {

// Two ways to name an audio file's information file exist and both stay, because
// stations have files made by each:
//  - the build and the file list drop the last four characters and add ".ain"
//    (Song.mp3 gives Song.ain, Song.mpeg gives Song..ain);
//  - updating and deleting for selected files replace the extension of the file name
//    with "ain" (Song.mpeg gives Song.ain, a name without "." gets "ain" appended).
// They agree for three-letter extensions.
QString informationFileForDisplay(const QString& audioPath);
QString informationFileForSelection(const QString& audioPath);

// The build's rule, used only when the file pattern lists the name's last four
// characters after "*" (so only three-letter extensions are catalogued); empty when
// the file gets no information file.
QString informationFileForBuild(const QString& audioPath, const QString& filePattern);

} // namespace zarvo::cataloguer
