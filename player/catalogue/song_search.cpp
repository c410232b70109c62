#include "player/catalogue/song_search.h"

#include <string>

namespace zarvo {

namespace {

// "hh:mm:ss - " + name, built in one allocation: a search may list every entry.
QString entryRowText(double duration, const QString& name)
{
    const qint64 whole = duration > 0 ? qint64(duration) % 86400 : 0;
    const qint64 parts[3] = {whole / 3600, (whole / 60) % 60, whole % 60};
    QString text;
    text.reserve(11 + name.size());
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        text += QLatin1Char(char('0' + parts[i] / 10));
        text += QLatin1Char(char('0' + parts[i] % 10));
    }
    text += QLatin1String(" - ");
    text += name;
    return text;
}

double secondsOf(QTime time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

char16_t folded(char16_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? char16_t(c + ('a' - 'A')) : c;
    return QChar(c).toLower().unicode();
}

bool equalIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (folded(a[i].unicode()) != folded(b[i].unicode()))
            return false;
    }
    return true;
}

// Whether `text` contains `foldedNeedle` (already lower-cased) without regard to case.
// Every entry is tested on every search, so this stays a plain loop.
bool containsIgnoringCase(QStringView text, const std::u16string& foldedNeedle)
{
    const qsizetype n = qsizetype(foldedNeedle.size());
    if (n == 0)
        return true;
    const char16_t first = foldedNeedle[0];
    for (qsizetype start = 0; start + n <= text.size(); ++start) {
        if (folded(text[start].unicode()) != first)
            continue;
        qsizetype i = 1;
        while (i < n && folded(text[start + i].unicode()) == foldedNeedle[size_t(i)])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

std::u16string foldedText(QStringView text)
{
    std::u16string out;
    out.reserve(size_t(text.size()));
    for (const QChar c : text)
        out.push_back(folded(c.unicode()));
    return out;
}

} // namespace

QString SongSearchRow::key() const
{
    const char prefix = kind == Kind::Heading ? 'B' : kind == Kind::Separator ? 'C' : 'A';
    return QLatin1Char(prefix) + QString::number(number);
}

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
    const std::u16string name = foldedText(QStringView(criteria.name).trimmed());
    QStringView categoryText = QStringView(criteria.category).trimmed();
    if (equalIgnoringCase(categoryText, SongSearchCriteria::anyCategory()))
        categoryText = QStringView();
    const std::u16string category = foldedText(categoryText);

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
            containsIgnoringCase(QStringView(entry.display_name).trimmed(), name) &&
            containsIgnoringCase(entryCategory, category);
        if (!matches)
            continue;
        if (categoryBegun) {
            if (!rows.isEmpty())
                rows.append({SongSearchRow::Kind::Separator, QString(), -n});
            rows.append({SongSearchRow::Kind::Heading,
                         QStringLiteral("<<--Catagory ") + begunCategory + QStringLiteral(" -->>"), -n});
            categoryBegun = false;
        }
        rows.append({SongSearchRow::Kind::Entry, entryRowText(entry.duration, entry.display_name), n});
    }
    if (rows.isEmpty()) {
        rows.append({SongSearchRow::Kind::NotFound, QStringLiteral("<<Search Did not find Any Matchs>>"),
                     catalogue.No_of_entries() + 1});
    }
    return rows;
}

} // namespace zarvo
