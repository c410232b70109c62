#include "player/catalogue/catalogue_builder.h"

#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarvo {

namespace {

bool hasExtension(const QString& fileName, QLatin1String extension)
{
    return fileName.size() >= 4 && fileName.endsWith(extension, Qt::CaseInsensitive);
}

// "HH:MM:SS": the three two-character fields, each read by its numeric prefix.
double durationSeconds(const QString& text)
{
    const QStringView view(text);
    auto field = [&](qsizetype from) { return from < view.size() ? numericPrefix(view.mid(from, 2)) : 0.0; };
    return field(0) * 3600 + field(3) * 60 + field(6);
}

qint16 volumePercent(const QString& text)
{
    const double rounded = std::nearbyint(numericPrefix(text));
    return (rounded <= 0 || rounded > 100) ? qint16(100) : qint16(rounded);
}

// An empty or unrepresentable colour keeps the default.
qint32 colourNumber(const QString& text, qint32 fallback)
{
    if (text.isEmpty())
        return fallback;
    const double value = std::nearbyint(numericPrefix(text));
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return fallback;
    return qint32(value);
}

double replayInterval(const QString& timesPerDay)
{
    const double perDay = numericPrefix(timesPerDay);
    return perDay == 0 ? 0 : 86400 / std::abs(perDay);
}

// "<" + the number as seven digits + ">": ties equal names in a sort, in entry order.
struct NumberSuffix
{
    explicit NumberSuffix(int number)
    {
        for (int i = 7; i >= 1; --i, number /= 10)
            text[i] = char16_t('0' + number % 10);
    }
    QStringView view() const { return QStringView(text, 9); }
    char16_t text[9] = {u'<', 0, 0, 0, 0, 0, 0, 0, u'>'};
};

// a + b (+ c) with no room to spare: the catalogue keeps every such text until the next load,
// and a string grown by appending holds up to twice what it needs.
QString joined(QStringView a, QStringView b, QStringView c = {})
{
    QString text(a.size() + b.size() + c.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const QStringView part : {a, b, c}) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    }
    return text;
}

// A text equal to the one the entry before holds shares its copy ("----", the same
// note on a whole album).
void shareWithPrevious(QString& text, const QString& previous)
{
    if (text == previous)
        text = previous;
}

} // namespace

CatalogueBuilder::CatalogueBuilder(qint32 breakColour)
{
    CatalogueEntry breakEntry;
    breakEntry.display_name = Catalogue::breakName();
    breakEntry.catalog_no = QStringLiteral("<BR>");
    breakEntry.colour = breakColour;
    breakEntry.text_colour = kSystemWindowText;
    breakEntry.replay_interval = -1;
    breakEntry.status = QStringLiteral("Loaded");
    catalogue_.entries_.push_back(breakEntry);
    catalogue_.browseOrder_.push_back(1);
    addCategoryRow({Catalogue::breakName(), 1, QString()});
}

void CatalogueBuilder::startGroup(const QString& directory)
{
    writeGroup();
    directory_ = directory;
    groupOpen_ = true;
    addCategoryRow({Catalogue::markerName(directory), int(catalogue_.browseOrder_.size()) + 1, directory});
}

void CatalogueBuilder::mergeDirectory(const QString& directory)
{
    if (!groupOpen_)
        startGroup(directory);
    directory_ = directory;
}

void CatalogueBuilder::add(const CatalogueRecord& record)
{
    const QString& fname = record.fname;
    if (fname.isEmpty())
        return; // nothing to play
    // Records of one directory follow each other: they share one category text.
    if (record.catagory != lastCatagory_) {
        lastCatagory_ = record.catagory;
        lastCategory_ = record.catagory;
        if (lastCategory_.endsWith(QLatin1Char('\\')))
            lastCategory_.chop(1);
        lastCategoryKey_ = lastCategory_.isEmpty() ? QStringLiteral("**")
                                                   : lastCategory_.toLower() + QStringLiteral("\\**");
    }
    const QString& category = lastCategory_;

    if (hasExtension(fname, QLatin1String(".fil"))) {
        if (int(catalogue_.fillTemplates_.size()) >= Catalogue::kFillTemplateCapacity) {
            fillTemplatesOverflowed_ = true;
            return;
        }
        catalogue_.fillTemplates_.push_back(
            {fname, category, fname.size() > 4 ? fname.chopped(4) : fname, directory_});
        return;
    }

    const bool program = hasExtension(fname, QLatin1String(".prg"));
    const bool macro = hasExtension(fname, QLatin1String(".mac"));
    const InformationRecord& info = record.information;
    // Audio without a length (a sound under half a second, or one nothing measured)
    // stays: the deck measures it when it is programmed or put on a cart.
    const double duration = std::max(durationSeconds(info.duration), 0.0);

    const int number = entryCount() + 1;
    if (number >= Catalogue::kEntryLimit) {
        entriesOverflowed_ = true;
        return;
    }

    CatalogueEntry entry;
    entry.fade_out = numericPrefix(info.fadeOut);
    entry.talk_out = numericPrefix(info.talkOut);
    entry.talk_in = numericPrefix(info.talkIn);
    entry.duration = duration;
    entry.category = category;
    entry.display_name = program ? joined(u"<<--Program-->>", fname)
                         : macro ? joined(u"<<--Macro-->>", fname)
                                 : fname;
    entry.directory = directory_;
    entry.relative_path = category.isEmpty() ? fname : joined(category, u"\\", fname);
    entry.catalog_no = info.catalogNo;
    entry.status = QStringLiteral("Loaded");
    entry.volume = volumePercent(info.volume);
    entry.colour = colourNumber(info.colour, qint32(kSystemWindowBackground));
    entry.additional_info = info.additionalInfo;
    entry.text_colour = colourNumber(info.colourText, kSystemWindowText);
    entry.replay_interval = replayInterval(info.timesPerDay);
    entry.spons_ad = numericPrefix(info.sponsAd) == 1;
    const CatalogueEntry& previous = catalogue_.entries_.back();
    shareWithPrevious(entry.catalog_no, previous.catalog_no);
    shareWithPrevious(entry.additional_info, previous.additional_info);

    groupOrder_.emplace_back(joined(lastCategoryKey_, fname.toLower(), NumberSuffix(number).view()), number);
    if (!entry.relative_path.isEmpty())
        catalogue_.byPath_.push_back({Catalogue::IndexItem::hashOf(entry.relative_path), number});
    catalogue_.entries_.push_back(std::move(entry));
}

void CatalogueBuilder::addCategoryRow(CatalogueCategory row)
{
    auto& rows = catalogue_.categories_;
    // One row stays free for the closing sentinel; at capacity the last row is reused.
    if (int(rows.size()) < Catalogue::kCategoryCapacity - 1)
        rows.push_back(std::move(row));
    else
        rows.back() = std::move(row);
}

void CatalogueBuilder::writeGroup()
{
    if (!groupOpen_)
        return;
    std::sort(groupOrder_.begin(), groupOrder_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QString previousCategory;
    for (const auto& [key, number] : groupOrder_) {
        catalogue_.browseOrder_.push_back(number);
        const CatalogueEntry& entry = catalogue_.entry(number);
        if (entry.category.compare(previousCategory, Qt::CaseInsensitive) != 0) {
            addCategoryRow({entry.category, int(catalogue_.browseOrder_.size()), entry.directory});
            previousCategory = entry.category;
        }
    }
    groupOrder_.clear();
    groupOrder_.shrink_to_fit();
}

Catalogue CatalogueBuilder::finish()
{
    writeGroup();
    groupOpen_ = false;
    catalogue_.categories_.push_back(
        {Catalogue::sentinelName(), int(catalogue_.browseOrder_.size()) + 1, directory_});
    catalogue_.categories_.shrink_to_fit();
    catalogue_.browseOrder_.shrink_to_fit();
    catalogue_.byPath_.shrink_to_fit();
    catalogue_.buildIndexes();
    return std::move(catalogue_);
}

} // namespace zarvo
