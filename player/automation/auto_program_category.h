#pragma once

#include <QString>

#include <vector>

namespace zarvo {

class Catalogue;
struct CatalogueCategory;

// Start_cat and End_cat: a range of browse positions (from 1) of the category table.
struct CategoryRange
{
    int Start_cat = 0;
    int End_cat = 0;
    bool empty() const { return Start_cat < 1 || Start_cat > End_cat; }
};

// Auto_program_Find_catagory: the range of the category whose directory + name equals
// `name` (trimmed, without regard to case). With sub-categories allowed every row that
// begins with it counts, as far as the first run of such rows goes.
CategoryRange Auto_program_Find_catagory(const Catalogue& catalogue, const QString& name, bool subCategories);

// The entry numbers a range holds, in ascending order. The browse list maps positions to
// entries, so a range means the same songs whatever order the records were read in.
std::vector<int> entriesOfRange(const Catalogue& catalogue, const CategoryRange& range);

// Whether the browser can show a category row: its first browse position lies within
// the browse list (the row's entries are there to draw from).
bool categoryInBrowseRange(const Catalogue& catalogue, const CatalogueCategory& category);

// The category rows whose name equals `name` (trimmed, without regard to case) and
// that the browser can show, as row indexes of the category table.
std::vector<int> categoriesNamed(const Catalogue& catalogue, const QString& name);

} // namespace zarvo
