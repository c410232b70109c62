/*
 * Reads, writes and removes a directory's category settings file and derives the fractions the
 * build uses from its percentage texts. Read_settings starts from the built-in defaults and copies
 * the values it reads over them only after the whole file has been parsed. categorySettingsLines
 * gives the lines in a fixed order that Save_settings encodes as Windows-1252 and writes in one
 * replacement. Every routine logs its failures through the ErrorLog via trapErrors instead of
 * throwing.
 */
#include "category_settings.h"

#include "common/key_value_line.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/atomic_file.h"
#include "common/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zarvo::cataloguer {
namespace {

const QString kBackgroundName = QStringLiteral("AIN Default Background colour");
const QString kForegroundName = QStringLiteral("AIN Default Foreground colour");
const QString kRegenPrefix = QStringLiteral("REGEN_SETTING_");

bool inPercentRange(double value)
{
    return value > 0 && value <= 100;
}

// Cuts a value at its first CR or LF, so that a stored text cannot spill onto extra lines of the
// written file.
QString firstLine(const QString& text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

// `value` is everything after "COLOUR_LIST=", such as a colour name, "=", then a number. Names are
// trimmed and compared without regard to case, and any name other than the two known ones is
// ignored.
void applyColour(const QString& value, CategorySettings& settings, const ErrorLog& errorLog)
{
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    const QString name = value.left(eq).trimmed();
    qint32 colour = 0;
    const bool background = name.compare(kBackgroundName, Qt::CaseInsensitive) == 0;
    const bool foreground = name.compare(kForegroundName, Qt::CaseInsensitive) == 0;
    if (!background && !foreground)
        return;
    // A number outside the 32-bit range logs an Overflow error and leaves the colour unchanged.
    if (!colourCodeFromNumber(numericPrefix(QStringView(value).mid(eq + 1)), &colour)) {
        errorLog.Error_handle_all_modules(QStringLiteral("Function Read_settings"), QStringLiteral("Overflow"),
                                          RoutineError::Overflow);
        return;
    }
    (background ? settings.backgroundColour : settings.textColour) = colour;
}

} // namespace

double CategorySettings::crossFraction() const
{
    // "98" gives 1 - 0.98 = 0.02, and any percentage above 100 floors the result at 0.
    const double fraction = 1 - numericPrefix(crossFadePercent) / 100;
    return fraction < 0 ? 0 : fraction;
}

double CategorySettings::volumeOr(double fallback) const
{
    const double volume = numericPrefix(volumePercent);
    // "100" gives 100, while "0" or "150" gives `fallback`.
    return volume > 0 && volume <= 100 ? volume : fallback;
}

double CategorySettings::talkFraction() const
{
    const double fraction = 1 - numericPrefix(talkTimePercent) / 100;
    // "99" gives 0.01. At 100 or above, the result is 0.02 rather than 0, unlike crossFraction.
    return fraction <= 0 ? 0.02 : fraction;
}

CategorySettings Read_settings(const QString& configFileName, const ErrorLog& errorLog, bool* exists)
{
    CategorySettings settings;
    const bool found = !configFileName.isEmpty() && QFileInfo(configFileName).isFile();
    // `exists` is filled even when the file is missing, before anything is read.
    if (exists)
        *exists = found;
    if (!found)
        return settings;
    const QString routine = QStringLiteral("Function Read_settings");
    trapErrors(errorLog, routine, [&] {
        const auto lines = readTextLines(configFileName);
        if (!lines)
            throw RoutineError(QStringLiteral("Can't open ") + configFileName, RoutineError::PermissionDenied);
        CategorySettings read;
        for (const QString& line : *lines) {
            const auto kv = splitKeyValueLine(line);
            if (!kv)
                continue;
            const QString& key = kv->key;
            const QString& value = kv->value;
            // Parsed once for every key, although only some branches use it.
            const double number = numericPrefix(value);
            if (key == QLatin1String("TALK_TIME_PERCENT")) {
                if (inPercentRange(number))
                    read.talkTimePercent = value;
            } else if (key == QLatin1String("DEFAULT_CROSS_FADE_PERCENT")) {
                if (inPercentRange(number))
                    read.crossFadePercent = value;
            } else if (key == QLatin1String("COLOUR_LIST")) {
                applyColour(value, read, errorLog);
            } else if (key == QLatin1String("PAID_SPONORSHIP")) {
                // Only the exact number 1 turns a flag on, so "2" or "yes" leaves it off.
                read.paidSponsorship = number == 1;
            } else if (key == QLatin1String("CHECK_FOR_CAT_NO")) {
                read.generateCatalogueNumber = number == 1;
            } else if (key == QLatin1String("NUMBER_OF_TIMES_PER_DAY")) {
                if (number >= 0)
                    read.timesPerDay = numberText(number);
            } else if (key == QLatin1String("DEFAULT_VOLUME")) {
                if (inPercentRange(number))
                    read.volumePercent = numberText(number);
            } else if (key == QLatin1String("EXIST_FILENAME_FORMAT")) {
                read.fileNameFormat = value;
            } else if (key == QLatin1String("CREATE_FILENAME_FORMAT")) {
                read.createFileNameFormat = value;
            } else if (const qsizetype at = key.indexOf(kRegenPrefix); at >= 0) {
                const double index = numericPrefix(QStringView(key).mid(at + kRegenPrefix.size()));
                if (index >= 0 && index < CategorySettings::kRegenerateFlags)
                    read.regenerate[static_cast<size_t>(index)] = integerPrefix(value);
                else
                    errorLog.Error_handle_all_modules(routine, QStringLiteral("Subscript out of range"),
                                                      RoutineError::SubscriptOutOfRange);
            }
        }
        // Copied over the defaults only once the loop has finished, so an error thrown partway
        // through returns the defaults untouched.
        settings = read;
    });
    return settings;
}

QStringList categorySettingsLines(const CategorySettings& s)
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList lines{
        QStringLiteral("CHECK_FOR_CAT_NO=") + flag(s.generateCatalogueNumber),
        QStringLiteral("COLOUR_LIST=") + kBackgroundName + QLatin1Char('=') + numberTextWithSign(s.backgroundColour),
        QStringLiteral("COLOUR_LIST=") + kForegroundName + QLatin1Char('=') + numberTextWithSign(s.textColour),
        QStringLiteral("DEFAULT_CROSS_FADE_PERCENT=") + firstLine(s.crossFadePercent),
        QStringLiteral("DEFAULT_VOLUME=") + firstLine(s.volumePercent),
        QStringLiteral("NUMBER_OF_TIMES_PER_DAY=") + firstLine(s.timesPerDay),
        QStringLiteral("TALK_TIME_PERCENT=") + firstLine(s.talkTimePercent),
        QStringLiteral("PAID_SPONORSHIP=") + flag(s.paidSponsorship),
    };
    // One line is written for each of the eight regenerate slots, numbered from 0, after the fixed
    // keys and before the two file-name formats.
    for (int i = 0; i < CategorySettings::kRegenerateFlags; ++i)
        lines.append(kRegenPrefix + QString::number(i) + QLatin1Char('=') + QString::number(s.regenerate[static_cast<size_t>(i)]));
    lines.append(QStringLiteral("EXIST_FILENAME_FORMAT=") + firstLine(s.fileNameFormat));
    lines.append(QStringLiteral("CREATE_FILENAME_FORMAT=") + firstLine(s.createFileNameFormat));
    return lines;
}

bool Save_settings(const QString& configFileName, const CategorySettings& settings, const ErrorLog& errorLog)
{
    return trapErrors(errorLog, QStringLiteral("Sub Save_settings()"), [&] {
        bool lossless = true;
        const QByteArray bytes = encodeTextLines(categorySettingsLines(settings), &lossless);
        // Refused before the file is touched, so a value that Windows-1252 cannot hold never
        // replaces the existing settings.
        if (!lossless)
            throw RoutineError(QStringLiteral("Settings hold characters Windows-1252 cannot store"),
                               RoutineError::BadFileName);
        QString error;
        if (!replaceFileAtomically(configFileName, bytes, &error))
            throw RoutineError(error, RoutineError::PermissionDenied);
    });
}

bool Delete_Settings(const QString& configFileName, const ErrorLog& errorLog)
{
    return trapErrors(errorLog, QStringLiteral("Sub Delete_Settings()"), [&] {
        QFile file(configFileName);
        // A file that is already missing counts as success.
        if (file.exists() && !file.remove())
            throw RoutineError(file.errorString(), RoutineError::PermissionDenied);
    });
}

} // namespace zarvo::cataloguer
