#pragma once

#include "colours.h"
#include "common/error_log.h"

#include <QString>

#include <array>

namespace zarvo::cataloguer {

// How new information files of one directory are made: kept in that directory's
// "category.csf" and shown on the settings panel while the directory is selected.
struct CategorySettings
{
    static constexpr int kRegenerateFlags = 8;
    static constexpr int kRegenerateEveryRun = 3;

    bool generateCatalogueNumber = false;
    qint32 backgroundColour = kWindowBackgroundColour;
    qint32 textColour = kWindowTextColour;
    QString crossFadePercent = QStringLiteral("98");
    QString talkTimePercent = QStringLiteral("99");
    QString volumePercent = QStringLiteral("100");
    QString timesPerDay = QStringLiteral(".001");
    bool paidSponsorship = false;
    std::array<int, kRegenerateFlags> regenerate{};
    QString fileNameFormat;
    QString createFileNameFormat;

    bool regenerateEveryRun() const { return regenerate[kRegenerateEveryRun] == 1; }

    // 1 - percent / 100 of the settings, floored as the build uses them.
    double crossFraction() const;
    double talkFraction() const;
    // The volume of new information files: the category's when 0 < percent <= 100,
    // else `fallback` (the station's default volume).
    double volumeOr(double fallback) const;

    bool operator==(const CategorySettings&) const = default;
};

inline const QString kCategorySettingsFileName = QStringLiteral("category.csf");

// The settings a file holds over the built-in defaults; the defaults alone when the
// file is missing or unreadable. `exists` tells whether a file was found.
CategorySettings Read_settings(const QString& configFileName, const ErrorLog& errorLog, bool* exists = nullptr);

// The lines "Save Settings To Selected Category" writes, in file order.
QStringList categorySettingsLines(const CategorySettings& settings);

// Writes (replacing) or removes a directory's "category.csf"; false after logging an error.
bool Save_settings(const QString& configFileName, const CategorySettings& settings, const ErrorLog& errorLog);
bool Delete_Settings(const QString& configFileName, const ErrorLog& errorLog);

} // namespace zarvo::cataloguer
