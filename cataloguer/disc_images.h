#pragma once

#include <QString>
#include <QStringList>

namespace zarvo::cataloguer {

// CUE/BIN disc images in the music directories, seen as folders of their tracks
// ("Live.cue/Track01.cda" …) when ".cda" files are among the playable files.

// Whether the name filters take disc tracks; never without the audio component.
bool playsDiscTracks(const QStringList& nameFilters);
// The CUE sheets directly inside `directory`, by name, without regard to case.
QStringList cueSheetsIn(const QString& directory);
// The audio tracks of an image ("Track01.cda" …); empty when it cannot be read.
QStringList discImageTracks(const QString& cueSheet);

} // namespace zarvo::cataloguer
