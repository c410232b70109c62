#include "player/catalogue/song_search.h"

#include "common/day_number.h"

namespace zarvo {

namespace {

double secondsOf(QTime time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

bool equalIgnoringCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const QString& SongSearchCriteria::anyCategory()
{
    static const QString text = QStringLiteral("<<--Any Category-->>");
    return text;
}

QList<SongSearchRow> Find_song_sub(const Catalogue& catalogue, const SongSearchCriteria& criteria,
                                   const std::function<void(int)>& progress)
{
    using Mode = SongSearchCriteria::TimeMode;
    const bool useTime = criteria.timeMode != Mode::Ignore;
    const double low = secondsOf(criteria.timeMode == Mode::Exact ? criteria.exactTime : criteria.startTime);
    const double high = secondsOf(criteria.timeMode == Mode::Exact ? criteria.exactTime : criteria.endTime);
    const QStringView catalogNo = QStringView(criteria.catalogNo).trimmed();
    const QStringView name = QStringView(criteria.name).trimmed();
    QStringView category = QStringView(criteria.category).trimmed();
    if (equalIgnoringCase(category, SongSearchCriteria::anyCategory()))
        category = QStringView();

    QList<SongSearchRow> rows;
    QStringView previousCategory;
    bool categoryBegun = false;
    QString begunCategory;
    for (int n = 1; n <= catalogue.No_of_entries(); ++n) {
        if (progress && n % 100 == 0)
            progress(n);
        const CatalogueEntry& entry = catalogue.entry(n);
        const QStringView entryCategory = QStringView(entry.category).trimmed();
        if (!equalIgnoringCase(entryCategory, previousCategory)) {
            categoryBegun = true;
            begunCategory = entry.category;
        }
        previousCategory = entryCategory;

        const bool matches =
            (!useTime || (low <= entry.duration && entry.duration <= high)) &&
            (catalogNo.isEmpty() || equalIgnoringCase(QStringView(entry.catalog_no).trimmed(), catalogNo)) &&
            (name.isEmpty() || QStringView(entry.display_name).trimmed().contains(name, Qt::CaseInsensitive)) &&
            (category.isEmpty() || entryCategory.contains(category, Qt::CaseInsensitive));
        if (!matches)
            continue;
        if (categoryBegun) {
            const QString negated = QString::number(-n);
            if (!rows.isEmpty())
                rows.append({SongSearchRow::Kind::Separator, QString(), QStringLiteral("C") + negated, 0});
            rows.append({SongSearchRow::Kind::Heading, QStringLiteral("<<--Catagory ") + begunCategory +
                                                           QStringLiteral(" -->>"),
                         QStringLiteral("B") + negated, 0});
            categoryBegun = false;
        }
        rows.append({SongSearchRow::Kind::Entry, formatSecondsAsHms(entry.duration) + QStringLiteral(" - ") +
                                                     entry.display_name,
                     QStringLiteral("A") + QString::number(n), n});
    }
    if (rows.isEmpty()) {
        const int past = catalogue.No_of_entries() + 1;
        rows.append({SongSearchRow::Kind::NotFound, QStringLiteral("<<Search Did not find Any Matchs>>"),
                     QStringLiteral("A") + QString::number(past), 0});
    }
    return rows;
}

} // namespace zarvo
