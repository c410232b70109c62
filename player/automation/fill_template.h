#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zarvo {

class Catalogue;

// One row of a fill template: draw `songs` songs from `category` before moving on.
struct FillTemplateRow
{
    QString category;
    QString subCategory = QStringLiteral("N"); // "Y" or "N"
    int songs = 1;
};

// A ".fil" fill template: a repeating sequence of categories with song counts. Blocks
// of "START=Y", "NO_OF_TRACKS=", "CATEGORY=" and "SUB_CATEGORY=" lines, one per row.
class FillTemplate
{
public:
    static constexpr int kRowCapacity = 300;
    // A count larger than any hour of music could use; keeps the sums in range.
    static constexpr int kSongsLimit = 1000000;

    FillTemplate() = default;
    explicit FillTemplate(std::vector<FillTemplateRow> rows) : rows_(std::move(rows)) {}

    // The rows of a template file's lines. Rows past the capacity overwrite the last.
    static FillTemplate parse(const QStringList& lines);
    // read_fill_template: the template of the catalogue's fill template named `name`
    // (trimmed, without regard to case); empty when there is none or it cannot be read.
    static FillTemplate read_fill_template(const Catalogue& catalogue, const QString& name);

    const std::vector<FillTemplateRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }

    // Auto_program_find_cat_from_template: the row for the song drawn at `position`
    // (counted from 0), the sequence repeating; nullptr when the template has no songs.
    const FillTemplateRow* rowForPosition(qint64 position) const;

    // The lines of one template row as written by "Save as fill template".
    static QStringList rowLines(int songs, const QString& category, const QString& subCategory);

private:
    std::vector<FillTemplateRow> rows_;
};

} // namespace zarvo
