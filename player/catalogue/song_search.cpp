#include "player/catalogue/song_search.h"

#include "player/catalogue/folded_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zarvo {

namespace {

double secondsOf(QTime time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

// Entries whose trimmed display name contains the folded `name`, in number order: one
// pass through all folded names at once, then the few names that have no folded form.
std::vector<int> entriesNamed(const Catalogue& catalogue, QStringView nameText)
{
    const SongSearchIndex& index = catalogue.searchIndex();
    std::vector<int> found;
    std::string bytes;
    if (SongSearchIndex::foldedBytes(nameText, bytes)) {
        const std::string_view names = index.foldedNames();
        size_t from = 0;
        while (from < names.size()) {
            const void* hit = memmem(names.data() + from, names.size() - from, bytes.data(), bytes.size());
            if (!hit)
                break;
            const size_t offset = size_t(static_cast<const char*>(hit) - names.data());
            const int entry = index.entryAtNameOffset(offset);
            const size_t end = index.nameStart(entry) + index.foldedName(entry).size();
            if (offset + bytes.size() <= end) {
                // A match found; the rest of this name need not be searched.
                found.push_back(entry);
                from = end;
            } else {
                // The text runs on into the next name: look again from the next byte.
                from = offset + 1;
            }
        }
    }
    const std::u16string folded = foldedText(nameText);
    std::vector<int> textOnly;
    for (const int entry : index.entriesWithoutFoldedName()) {
        if (containsFolded(QStringView(catalogue.entry(entry).display_name).trimmed(), folded))
            textOnly.push_back(entry);
    }
    if (textOnly.empty())
        return found;
    std::vector<int> merged(found.size() + textOnly.size());
    std::merge(found.begin(), found.end(), textOnly.begin(), textOnly.end(), merged.begin());
    return merged;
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
    const int entries = catalogue.No_of_entries();
    const bool useTime = criteria.timeMode != Mode::Ignore;
    const double low = secondsOf(criteria.timeMode == Mode::Exact ? criteria.exactTime : criteria.startTime);
    const double high = secondsOf(criteria.timeMode == Mode::Exact ? criteria.exactTime : criteria.endTime);
    const QStringView catalogNo = QStringView(criteria.catalogNo).trimmed();
    const QStringView nameText = QStringView(criteria.name).trimmed();
    QStringView categoryText = QStringView(criteria.category).trimmed();
    if (equalFolded(categoryText, SongSearchCriteria::anyCategory()))
        categoryText = QStringView();

    // The progress bar moves every 100 entries, as the search passes them.
    int reported = 0;
    auto reportUpTo = [&](int n) {
        if (!progress)
            return;
        for (int step = reported + 100; step <= n; step += 100)
            progress(step);
        reported = std::max(reported, n - n % 100);
    };

    // Nothing to choose by: every entry, as the load laid them out.
    const auto& everything = catalogue.everyEntry();
    if (!useTime && catalogNo.isEmpty() && nameText.isEmpty() && categoryText.isEmpty() && everything &&
        everything->rowCount() > 0) {
        reportUpTo(entries);
        return SongSearchResults(everything);
    }

    const quint32 catalogNoHash = quint32(foldedHash(catalogNo));
    const std::u16string category = foldedText(categoryText);
    // Each distinct category is tested once, not once per entry.
    std::vector<char> categoryMatches(size_t(index.categoryCount()));
    for (int id = 0; id < index.categoryCount(); ++id)
        categoryMatches[size_t(id)] = containsFolded(index.foldedCategory(id), category);

    auto matches = [&](int n) {
        const double duration = index.duration(n);
        return (!useTime || (low <= duration && duration <= high)) && categoryMatches[size_t(index.categoryId(n))] &&
               (catalogNo.isEmpty() ||
                (index.catalogNoHash(n) == catalogNoHash &&
                 equalFolded(QStringView(catalogue.entry(n).catalog_no).trimmed(), catalogNo)));
    };

    // A heading goes before the first match after a change of category, naming the
    // category of the run the match is in.
    SongSearchResults rows;
    rows.takeEntryTextsFrom(everything);
    int lastMatch = 0;
    auto take = [&](int n, int runStart) {
        if (runStart > lastMatch) {
            if (!rows.isEmpty())
                rows.appendSeparator(-n);
            rows.appendHeading(-n, catalogue.entry(runStart).category);
        }
        lastMatch = n;
        if (everything) {
            rows.appendEntry(n);
        } else {
            const CatalogueEntry& entry = catalogue.entry(n);
            rows.appendEntry(n, entry.duration, entry.display_name);
        }
    };

    if (!nameText.isEmpty()) {
        // Without a listing there are no entries to name.
        for (const int n : everything ? entriesNamed(catalogue, nameText) : std::vector<int>()) {
            reportUpTo(n);
            if (matches(n))
                take(n, everything->runStart(n));
        }
    } else {
        int previousCategory = 0; // the empty category, before entry 1
        int runStart = 0;
        for (int n = 1; n <= entries; ++n) {
            if (progress && n % 100 == 0)
                progress(n);
            const int entryCategory = index.categoryId(n);
            if (entryCategory != previousCategory)
                runStart = n;
            previousCategory = entryCategory;
            if (matches(n))
                take(n, runStart);
        }
        reported = entries;
    }
    reportUpTo(entries);
    if (rows.isEmpty())
        rows.appendNotFound(entries + 1);
    return rows;
}

} // namespace zarvo
