#pragma once

#include "aurivo/aurivo_export.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A CUE sheet as this component accepts it: read with fixed bounds, and only in the
// plain form that ripping programs write. The sheet parser inside libcdio trusts its
// input (a damaged sheet makes it read out of bounds), so a sheet reaches libcdio only
// when it reads here.
//
// Accepted: at most MaxBytes of printable text (tabs, CR and LF allowed; bytes from
// 0x80 up taken as titles in any 8-bit code); lines of at most MaxLineBytes; upper-case
// keywords (CATALOG, CDTEXTFILE, FILE, FLAGS, INDEX, ISRC, PERFORMER, POSTGAP, PREGAP,
// REM, SONGWRITER, TITLE, TRACK); quoted texts closed on their own line; data files of
// type BINARY or MOTOROLA named without any folder, so that a sheet can only open a
// file beside itself; tracks numbered 1, 2, 3 … each after a FILE line and each with
// an INDEX 01; indexes rising inside a track; addresses mm:ss:ff with ss < 60 and
// ff < 75.
class CueSheet
{
public:
    static constexpr qsizetype MaxBytes = 64 * 1024;
    static constexpr qsizetype MaxLineBytes = 512;
    static constexpr int MaxTracks = 99;

    struct DataFile
    {
        QString name;      // as the sheet names it, beside the sheet
        bool bigEndian = false;  // MOTOROLA
    };
    struct Index
    {
        int number = 0;
        int sector = 0;  // from the start of its data file, 75 a second
    };
    struct Track
    {
        int number = 0;
        QString mode;  // AUDIO, MODE1/2352 …
        int file = 0;  // into files()
        std::vector<Index> indexes;
        bool isAudio() const { return mode == QLatin1String("AUDIO"); }
    };

    // Nothing when the bytes are not a sheet of the form above.
    static std::optional<CueSheet> parse(QByteArrayView bytes);
    // Nothing when the file is missing, larger than MaxBytes or not such a sheet.
    static std::optional<CueSheet> read(const QString& path);

    const std::vector<DataFile>& files() const { return files_; }
    const std::vector<Track>& tracks() const { return tracks_; }

private:
    std::vector<DataFile> files_;
    std::vector<Track> tracks_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
