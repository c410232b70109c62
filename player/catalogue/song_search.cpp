#include "player/catalogue/song_search.h"

#include "player/catalogue/folded_text.h"

#include <string>
#include <vector>

namespace zarvo {

namespace {

double secondsOf(QTime time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

} // namespace

const QString& SongSearchCriteria::anyCategory()
{
    static const QString text = QStringLiteral("<<--Any Category-->>");
    return text;
}

SongSearchResults Find_song_sub(const Catalogue& catalogue, const SongSearchCriteria& criteria,
                                const std::function<void(int)>& progress)
{
    using Mode = SongSearchCriteria::TimeMode;
    const SongSearchIndex& index = catalogue.searchIndex();
    const bool useTime = criteria.timeMode != Mode::Ignore;
    const double low = secondsOf(criteria.timeMode == Mode::Exact ? criteria.exactTime : criteria.startTime);
    const double high = secondsOf(criteria.timeMode == Mode::Exact ? criteria.exactTime : criteria.endTime);

    const QStringView catalogNo = QStringView(criteria.catalogNo).trimmed();
    const quint32 catalogNoHash = quint32(foldedHash(catalogNo));

    const QStringView nameText = QStringView(criteria.name).trimmed();
    const std::u16string name = foldedText(nameText);
    std::string nameBytes;
    const bool nameHasBytes = SongSearchIndex::foldedBytes(nameText, nameBytes);

    QStringView categoryText = QStringView(criteria.category).trimmed();
    if (equalFolded(categoryText, SongSearchCriteria::anyCategory()))
        categoryText = QStringView();
    const std::u16string category = foldedText(categoryText);
    // Each distinct category is tested once, not once per entry.
    std::vector<char> categoryMatches(size_t(index.categoryCount()));
    for (int id = 0; id < index.categoryCount(); ++id)
        categoryMatches[size_t(id)] = containsFolded(index.foldedCategory(id), category);

    auto nameMatches = [&](int n) {
        if (name.empty())
            return true;
        if (index.hasFoldedName(n))
            return nameHasBytes && index.foldedName(n).find(nameBytes) != std::string_view::npos;
        return containsFolded(QStringView(catalogue.entry(n).display_name).trimmed(), name);
    };

    SongSearchResults rows;
    int previousCategory = 0; // the empty category, before entry 1
    bool categoryBegun = false;
    int begunAt = 0;
    for (int n = 1; n <= catalogue.No_of_entries(); ++n) {
        if (progress && n % 100 == 0)
            progress(n);
        const int entryCategory = index.categoryId(n);
        if (entryCategory != previousCategory) {
            categoryBegun = true;
            begunAt = n;
        }
        previousCategory = entryCategory;

        const double duration = index.duration(n);
        const bool matches =
            (!useTime || (low <= duration && duration <= high)) && categoryMatches[size_t(entryCategory)] &&
            (catalogNo.isEmpty() ||
             (index.catalogNoHash(n) == catalogNoHash &&
              equalFolded(QStringView(catalogue.entry(n).catalog_no).trimmed(), catalogNo))) &&
            nameMatches(n);
        if (!matches)
            continue;
        if (categoryBegun) {
            if (!rows.isEmpty())
                rows.appendSeparator(-n);
            rows.appendHeading(-n, catalogue.entry(begunAt).category);
            categoryBegun = false;
        }
        const CatalogueEntry& entry = catalogue.entry(n);
        rows.appendEntry(n, entry.duration, entry.display_name);
    }
    if (rows.isEmpty())
        rows.appendNotFound(catalogue.No_of_entries() + 1);
    return rows;
}

} // namespace zarvo
