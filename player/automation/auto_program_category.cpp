/*
 * Finds the browse positions a category covers and turns them into entry numbers.
 * Auto_program_Find_catagory matches directory plus name and returns a 1-based range of browse
 * positions. entriesOfRange maps that range through the catalogue's browse list to sorted entry
 * numbers. categoriesNamed matches on the name alone and keeps only rows whose first position lies
 * inside the browse list.
 */
#include "player/automation/auto_program_category.h"

#include "player/catalogue/catalogue.h"

#include <algorithm>

namespace zarvo {

CategoryRange Auto_program_Find_catagory(const Catalogue& catalogue, const QString& name, bool subCategories)
{
    CategoryRange range;
    const QString wanted = name.trimmed().toUpper();
    if (wanted.isEmpty())
        return range;
    const std::vector<CatalogueCategory>& rows = catalogue.categories();
    // A row's range ends one position before the next row starts, and the last row runs to the end
    // of the browse list; rows starting at 1 and 5 give the first row positions 1 to 4.
    auto nextStart = [&](size_t row) {
        return row + 1 < rows.size() ? rows[row + 1].start_position - 1 : int(catalogue.Song_catalog_list().size());
    };
    bool matched = false;
    for (size_t row = 0; row < rows.size(); ++row) {
        const QString text = (rows[row].directory + rows[row].name).trimmed().toUpper();
        // Without sub-categories only the first exact match counts.
        if (!subCategories) {
            if (text == wanted) {
                range.Start_cat = rows[row].start_position;
                range.End_cat = nextStart(row);
                return range;
            }
            continue;
        }
        // Matching rows must be adjacent: "ROCK", "ROCK/80S", "POP" with "ROCK" gives Start_cat
        // from the first row and End_cat from the second, and the scan stops at "POP".
        if (text.startsWith(wanted)) {
            if (!matched)
                range.Start_cat = rows[row].start_position;
            matched = true;
            range.End_cat = nextStart(row);
        } else if (matched) {
            break;
        }
    }
    return range;
}

std::vector<int> entriesOfRange(const Catalogue& catalogue, const CategoryRange& range)
{
    std::vector<int> entries;
    if (range.empty())
        return entries;
    const std::vector<int>& browse = catalogue.Song_catalog_list();
    // End_cat is clamped to the browse list, and positions are 1-based, hence the index position -
    // 1.
    const int last = std::min(range.End_cat, int(browse.size()));
    entries.reserve(size_t(std::max(0, last - range.Start_cat + 1)));
    for (int position = range.Start_cat; position <= last; ++position)
        entries.push_back(browse[size_t(position - 1)]);
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool categoryInBrowseRange(const Catalogue& catalogue, const CatalogueCategory& category)
{
    return category.start_position >= 1 && category.start_position <= int(catalogue.Song_catalog_list().size());
}

std::vector<int> categoriesNamed(const Catalogue& catalogue, const QString& name)
{
    std::vector<int> found;
    const QString wanted = name.trimmed().toUpper();
    const std::vector<CatalogueCategory>& rows = catalogue.categories();
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].name.trimmed().toUpper() == wanted && categoryInBrowseRange(catalogue, rows[row]))
            found.push_back(int(row));
    return found;
}

} // namespace zarvo
