/*
 * Reads the player's settings file into a CataloguerConfig, starting from the struct's defaults
 * and applying each recognised key in file order. Unknown keys and malformed lines are passed
 * over. Any RoutineError thrown while reading is caught and logged by trapErrors, and the result
 * then stays nullopt.
 */
#include "cataloguer_config.h"

#include "common/key_value_line.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo::cataloguer {

QString CataloguerConfig::defaultFilePattern()
{
    return QStringLiteral("*.wav;*.mp3;*.avi;*.mpeg;*.prg;*.wma;*.prg;*.fil;*.mac");
}

// Splits on ";" and drops blank parts, so "*.wav; ;*.mp3" gives two filters and an empty pattern
// gives none.
QStringList CataloguerConfig::patternParts(const QString& pattern)
{
    QStringList filters;
    for (const QString& part : pattern.split(QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty())
            filters.append(part.trimmed());
    }
    return filters;
}

std::optional<CataloguerConfig> Read_config_file(const QString& configFileName, const QString& stationDirectory,
                                                 const ErrorLog& errorLog)
{
    // A missing file returns quietly, without logging anything.
    if (!QFileInfo(configFileName).isFile())
        return std::nullopt;
    std::optional<CataloguerConfig> result;
    trapErrors(errorLog, QStringLiteral("Function Read_config_file"), [&] {
        const auto lines = readTextLines(configFileName);
        if (!lines)
            throw RoutineError(QStringLiteral("Can't open ") + configFileName, RoutineError::PermissionDenied);
        CataloguerConfig config;
        QStringList extensions;
        const QDir station(stationDirectory);
        for (const QString& line : *lines) {
            const auto kv = splitKeyValueLine(line);
            if (!kv)
                continue;
            if (kv->key == QLatin1String("SONG_SEARCH_DIRECTORY")) {
                QString dir = kv->value;
                // The player marks directories merged into the group above with "*".
                if (dir.startsWith(QLatin1Char('*')))
                    dir.remove(0, 1);
                dir = dir.trimmed();
                // Directories add up across lines, and those past kMaxDirectories are dropped
                // without notice. Relative names are resolved against the station directory, so
                // "*Music" becomes "<station>/Music/".
                if (!dir.isEmpty() && config.catalogueDirectories.size() < CataloguerConfig::kMaxDirectories)
                    config.catalogueDirectories.append(withTrailingSlash(QDir::cleanPath(station.absoluteFilePath(dir))));
            } else if (kv->key == QLatin1String("PLAYABLE_EXTENSION")) {
                // A value of "wav" becomes "*.wav". The extensions replace the default pattern
                // only if at least one is given.
                if (!kv->value.isEmpty() && extensions.size() < CataloguerConfig::kMaxExtensions)
                    extensions.append(QStringLiteral("*.") + kv->value);
            } else if (kv->key == QLatin1String("DEFAULT_VOLUME_PERCENT")) {
                const double volume = numericPrefix(kv->value);
                // Values outside (0, 100] leave the earlier value in place, 100 unless a previous
                // line set it.
                if (volume > 0 && volume <= 100)
                    config.defaultVolumePercent = volume;
            } else if (kv->key == QLatin1String("LOUDNESS_TARGET_LUFS")) {
                const double target = numericPrefix(kv->value);
                // An empty value switches the target off; 0 LUFS is full scale.
                if (kv->value.isEmpty() || target > 0 || target < -70)
                    config.loudnessTargetLufs.reset();
                else
                    config.loudnessTargetLufs = target;
            } else if (kv->key == QLatin1String("CUE_NEXT_DB")) {
                // 0 is a station's choice to keep the percentage rule for FADE OUT;
                // an empty or unreadable value leaves the default.
                const double db = numericPrefix(kv->value);
                // Anything above 60 or below 0 leaves the earlier value. The exact zero is
                // accepted only when the text starts with "0".
                if (db > 0 && db <= 60)
                    config.cueNextDb = db;
                else if (db == 0 && kv->value.startsWith(QLatin1Char('0')))
                    config.cueNextDb = 0;
            }
        }
        if (!extensions.isEmpty())
            config.filePattern = extensions.join(QLatin1Char(';'));
        // Assigned only after every line has been read, so an error partway through yields nullopt
        // rather than a partial config.
        result = config;
    });
    return result;
}

} // namespace zarvo::cataloguer
