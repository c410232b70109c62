#pragma once

#include "common/error_log.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo::cataloguer {

// What the Cataloguer takes from the player's "player.ini".
struct CataloguerConfig
{
    static constexpr int kMaxDirectories = 50;
    static constexpr int kMaxExtensions = 50;

    QStringList catalogueDirectories; // native, absolute, each with a trailing "/"
    QString filePattern = defaultFilePattern();
    double defaultVolumePercent = 100;
    // LOUDNESS_TARGET_LUFS: the loudness new files are set to play at (none: VOLUME
    // keeps its category rule).
    std::optional<double> loudnessTargetLufs;
    // CUE_NEXT_DB: how far under the integrated loudness a track may fall before the
    // next one starts; 0 keeps the category's percentage rule for FADE OUT.
    double cueNextDb = 10;

    static QString defaultFilePattern();
    // The non-empty parts of a pattern, trimmed ("*.wav", "*.flac" …).
    static QStringList patternParts(const QString& pattern);
    // The pattern's parts for a directory listing (matched without regard to case).
    QStringList nameFilters() const { return patternParts(filePattern); }
};

// Reads "player.ini"; nullopt when the file cannot be opened. Relative directories are
// taken from `stationDirectory`, the place the file itself lives in.
std::optional<CataloguerConfig> Read_config_file(const QString& configFileName, const QString& stationDirectory,
                                                 const ErrorLog& errorLog);

} // namespace zarvo::cataloguer
