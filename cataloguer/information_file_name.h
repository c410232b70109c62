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

// Whether the catalogue keeps the three-letter rule: only names ending in "." and a
// three-letter extension of the pattern are catalogued, their information files named
// by dropping the last four characters. It holds for the built-in pattern and for any
// pattern whose extensions all have three letters, so a station set up that way keeps
// the catalogue it always had. A station that lists a longer or shorter extension
// (flac, au) has every file of the pattern catalogued, each information file named by
// replacing the extension, in the build and in the file list alike.
bool keepsThreeLetterRule(const QString& filePattern);

// The build's rule; empty when the file gets no information file: under the
// three-letter rule when the pattern does not list the name's last four characters
// after "*", otherwise when the name matches no part of the pattern.
QString informationFileForBuild(const QString& audioPath, const QString& filePattern);

// The information file the file list shows for a file: the display rule under the
// three-letter rule, the replaced extension otherwise (so it is the file the build
// writes).
QString informationFileForList(const QString& audioPath, const QString& filePattern);

} // namespace zarvo::cataloguer
