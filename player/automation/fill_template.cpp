/*
 * Reads fill templates into rows, finds a template file through the catalogue, and maps a song's
 * draw position to the row it comes from. parse turns "KEY=value" lines into rows: each START
 * opens a row, and the keys after it fill that row. read_fill_template finds the catalogue
 * reference by name, reads its file and hands the lines to parse. rowForPosition walks the running
 * song totals of those rows, and rowLines writes one row back out in the same line form.
 */
#include "player/automation/fill_template.h"

#include "common/key_value_line.h"
#include "common/numbers.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "player/catalogue/catalogue.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

FillTemplate FillTemplate::parse(const QStringList& lines)
{
    std::vector<FillTemplateRow> rows;
    for (const QString& line : lines) {
        const std::optional<KeyValueLine> kv = splitKeyValueLine(line);
        if (!kv)
            continue;
        if (kv->key == QLatin1String("START")) {
            // Once 300 rows exist, a START blanks the last row instead of adding one, so the keys
            // after it overwrite that row and the count never passes the capacity.
            if (int(rows.size()) < kRowCapacity)
                rows.emplace_back();
            else
                rows.back() = FillTemplateRow{};
            continue;
        }
        // Keys before the first START belong to no row.
        if (rows.empty())
            continue;
        FillTemplateRow& row = rows.back();
        if (kv->key == QLatin1String("CATEGORY")) {
            row.category = kv->value;
        } else if (kv->key == QLatin1String("NO_OF_TRACKS")) {
            // The sign and any fraction are dropped: "-2.7" gives 2 songs. A count below 1 becomes
            // 1, and a count above the limit is cut to 1,000,000.
            const double count = std::floor(std::fabs(numericPrefix(kv->value)));
            row.songs = count >= 1 ? int(std::min(count, double(kSongsLimit))) : 1;
        } else if (kv->key == QLatin1String("SUB_CATEGORY")) {
            // Any value other than "Y", in any case, is stored as "N".
            row.subCategory = kv->value.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Y")
                                                                                              : QStringLiteral("N");
        }
    }
    return FillTemplate(std::move(rows));
}

FillTemplate FillTemplate::read_fill_template(const Catalogue& catalogue, const QString& name)
{
    const QString wanted = name.trimmed().toUpper();
    for (const FillTemplateRef& ref : catalogue.fillTemplates()) {
        if (ref.name.trimmed().toUpper() != wanted)
            continue;
        // When the reference has a category, the file sits under a category folder joined with a
        // backslash.
        const QString stored = ref.category.isEmpty() ? ref.file_name : ref.category + QLatin1Char('\\') + ref.file_name;
        const std::optional<QStringList> lines = readTextLines(stationFilePath(ref.directory, stored));
        // The first reference with the name decides the result: if its file cannot be read, the
        // template is empty and later references are not tried.
        return lines ? parse(*lines) : FillTemplate();
    }
    return {};
}

const FillTemplateRow* FillTemplate::rowForPosition(qint64 position) const
{
    qint64 total = 0;
    for (const FillTemplateRow& row : rows_)
        total += row.songs;
    if (total <= 0)
        return nullptr;
    // wanted is the 1-based place within one cycle, and the double modulo keeps negative positions
    // in range. Rows of 2 and 3 songs give a total of 5. Position 7 gives wanted 3, which lands in
    // the second row. Position -1 gives wanted 5, which also lands in the second row.
    const qint64 wanted = 1 + ((position % total) + total) % total;
    qint64 running = 0;
    for (const FillTemplateRow& row : rows_) {
        running += row.songs;
        if (running >= wanted)
            return &row;
    }
    return nullptr;
}

QStringList FillTemplate::rowLines(int songs, const QString& category, const QString& subCategory)
{
    // The trailing empty string leaves a blank line after each row.
    return {QStringLiteral("START=Y"), QStringLiteral("NO_OF_TRACKS=") + QString::number(songs),
            QStringLiteral("CATEGORY=") + category, QStringLiteral("SUB_CATEGORY=") + subCategory.trimmed(),
            QString()};
}

} // namespace zarvo
