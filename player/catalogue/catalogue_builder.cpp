/*
 * Builds a Catalogue from catalogue records one at a time, then hands it over in finish(). The
 * constructor adds the break as entry 1. Records arrive grouped by directory: startGroup() or
 * mergeDirectory() opens a group. add() turns each record into an entry or a fill template,
 * appending index items and an ordering key. writeGroup() sorts the group's keys into browse order
 * and writes a category row wherever the category changes. finish() closes the last group, appends
 * the sentinel row and builds the indexes, so it comes last and only once.
 */
#include "player/catalogue/catalogue_builder.h"

#include "common/numbers.h"
#include "common/windows1252.h"
#include "player/catalogue/folded_text.h"
#include "player/catalogue/leading_number.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace zarvo {

namespace {

bool hasExtension(const QString& fileName, QLatin1String extension)
{
    return fileName.size() >= 4 && fileName.endsWith(extension, Qt::CaseInsensitive);
}

// "HH:MM:SS": the three two-character fields, each read by its numeric prefix.
template <typename View, typename Number>
double durationSeconds(View text, Number number)
{
    auto field = [&](qsizetype from) {
        // A field past the end reads as 0, and the last field present may be a single character.
        // For example, "01:02" gives 3600 + 120 = 3720 s.
        return from < text.size() ? number(text.sliced(from, std::min<qsizetype>(2, text.size() - from))) : 0.0;
    };
    return field(0) * 3600 + field(3) * 60 + field(6);
}

qint16 volumePercent(double value)
{
    const double rounded = std::nearbyint(value);
    // Zero, negative or above 100 after rounding all mean full volume: 0.4 gives 100, 120 gives
    // 100 and 55.2 gives 55.
    return (rounded <= 0 || rounded > 100) ? qint16(100) : qint16(rounded);
}

// An empty or unrepresentable colour keeps the default.
qint32 colourNumber(std::optional<double> number, qint32 fallback)
{
    if (!number)
        return fallback;
    const double value = std::nearbyint(*number);
    // A value outside the qint32 range cannot be stored, so the default is kept.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return fallback;
    return qint32(value);
}

double replayInterval(double perDay)
{
    // Converts times per day to seconds between plays: 4 per day gives 21600 s. A negative count
    // is taken by its size, and 0 means no interval.
    return perDay == 0 ? 0 : 86400 / std::abs(perDay);
}

// a + b (+ c) with no room to spare: the catalogue keeps every such text until the next load,
// and a string grown by appending holds up to twice what it needs.
QString joined(QStringView a, QStringView b, QStringView c = {})
{
    // The string is sized once and then filled, so it holds exactly the joined length.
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
    // Assigning the equal string shares its data through Qt's implicit sharing, so the new copy is
    // dropped.
    if (text == previous)
        text = previous;
}

// Keeps a copy of `bytes` in `into`, reusing its room.
void keepBytes(QByteArray& into, QByteArrayView bytes)
{
    into.resize(bytes.size());
    // An empty view may carry a null data pointer, which memcpy must not be given.
    if (!bytes.isEmpty())
        std::memcpy(into.data(), bytes.data(), size_t(bytes.size()));
}

} // namespace

CatalogueBuilder::CatalogueBuilder(qint32 breakColour)
{
    CatalogueEntry breakEntry;
    breakEntry.display_name = Catalogue::breakName();
    breakEntry.catalog_no = QStringLiteral("<BR>");
    breakEntry.colour = breakColour;
    breakEntry.text_colour = kSystemWindowText;
    // replayInterval() never returns a negative value, so -1 sets the break apart from every entry
    // read from a record.
    breakEntry.replay_interval = -1;
    breakEntry.status = QStringLiteral("Loaded");
    // The break gets no path item, so a path lookup never returns it. It is found by its name or
    // by "<BR>".
    catalogue_.byFileName_.push_back({Catalogue::IndexItem::hashOf(breakEntry.display_name), 1});
    catalogue_.byCatalogNumber_.push_back({Catalogue::IndexItem::hashOf(breakEntry.catalog_no), 1});
    catalogue_.searchIndex_.add(breakEntry);
    catalogue_.entries_.push_back(breakEntry);
    // Browse position 0 is the break, so its category row starts at 1.
    catalogue_.browseOrder_.push_back(1);
    addCategoryRow({Catalogue::breakName(), 1, QString()});
}

void CatalogueBuilder::startGroup(const QString& directory)
{
    writeGroup();
    directory_ = directory;
    groupOpen_ = true;
    // writeGroup() has already run, so the previous group's entries are counted. With 120
    // positions filled, the marker row starts at 121.
    addCategoryRow({Catalogue::markerName(directory), int(catalogue_.browseOrder_.size()) + 1, directory});
}

void CatalogueBuilder::mergeDirectory(const QString& directory)
{
    // Merging into an open group keeps its marker row; only the directory stored on later entries
    // changes.
    if (!groupOpen_)
        startGroup(directory);
    directory_ = directory;
}

// Records of one directory follow each other: they share one category text, and
// everything made from it.
void CatalogueBuilder::setCatagory(const QString& catagory)
{
    // lastCatagory_ keeps the text exactly as given, for comparing the next record against. The
    // trimmed form and the derived key and hash serve every entry until the category changes.
    catagorySeen_ = true;
    lastCatagory_ = catagory;
    lastCategory_ = catagory;
    if (lastCategory_.endsWith(QLatin1Char('\\')))
        lastCategory_.chop(1);
    lastCategoryKey_ = foldedText(lastCategory_);
    // For "Rock\" the key is the folded form of "Rock" followed by "\**"; an empty category gets
    // "**" alone.
    lastCategoryKey_ += lastCategory_.isEmpty() ? u"**" : u"\\**";
    lastCategoryHash_ =
        lastCategory_.isEmpty() ? kFoldedHashStart : foldedHash(u"\\", foldedHash(lastCategory_));
}

bool CatalogueBuilder::takesEntry(const QString& fname)
{
    if (hasExtension(fname, QLatin1String(".fil"))) {
        // Once the table is full, further templates are dropped and the overflow is noted.
        if (int(catalogue_.fillTemplates_.size()) >= Catalogue::kFillTemplateCapacity) {
            fillTemplatesOverflowed_ = true;
            return false;
        }
        // The template's name drops the four-character extension, so "Morning.fil" gives
        // "Morning". It takes the category and directory current at that point.
        catalogue_.fillTemplates_.push_back(
            {fname, lastCategory_, fname.size() > 4 ? fname.chopped(4) : fname, directory_});
        // A template never becomes an entry.
        return false;
    }
    // The new entry's number is entryCount() + 1, so the highest number taken is kEntryLimit - 1.
    if (entryCount() + 1 >= Catalogue::kEntryLimit) {
        entriesOverflowed_ = true;
        return false;
    }
    return true;
}

void CatalogueBuilder::add(const CatalogueRecordView& record)
{
    if (record.fname.isEmpty())
        return; // nothing to play
    // Raw bytes are compared so that an unchanged category is not decoded for every record. The
    // flag is false after a text record, whose category was never kept as bytes.
    if (!catagoryBytesKept_ || record.catagory != QByteArrayView(lastCatagoryBytes_)) {
        keepBytes(lastCatagoryBytes_, record.catagory);
        catagoryBytesKept_ = true;
        setCatagory(decodeWindows1252(record.catagory));
    }
    const QString fname = decodeWindows1252(record.fname);
    if (!takesEntry(fname))
        return;

    using Key = InformationKey;
    Values values;
    values.duration = durationSeconds(record.value(Key::Duration), leadingNumber);
    values.fadeOut = leadingNumber(record.value(Key::FadeOut));
    values.talkOut = leadingNumber(record.value(Key::TalkOut));
    values.talkIn = leadingNumber(record.value(Key::TalkIn));
    values.volume = leadingNumber(record.value(Key::Volume));
    // An empty field leaves the optional unset, so colourNumber() keeps the default.
    if (!record.value(Key::Colour).isEmpty())
        values.colour = leadingNumber(record.value(Key::Colour));
    if (!record.value(Key::ColourText).isEmpty())
        values.colourText = leadingNumber(record.value(Key::ColourText));
    values.timesPerDay = leadingNumber(record.value(Key::TimesPerDay));
    values.sponsAd = leadingNumber(record.value(Key::SponsAd));

    // Texts equal to the last entry's are shared, not decoded again.
    const bool afterEntry = entryCount() > 1;
    const CatalogueEntry& previous = catalogue_.entries_.back();
    const QByteArrayView catalogNo = record.value(Key::CatalogNo);
    const QByteArrayView info = record.value(Key::AdditionalInfo);
    QString catalogNoText = afterEntry && catalogNo == QByteArrayView(lastCatalogNoBytes_)
                                ? previous.catalog_no
                                : decodeWindows1252(catalogNo);
    QString infoText = afterEntry && info == QByteArrayView(lastInfoBytes_) ? previous.additional_info
                                                                             : decodeWindows1252(info);
    // The bytes are kept after use so that the next record is compared against this one.
    keepBytes(lastCatalogNoBytes_, catalogNo);
    keepBytes(lastInfoBytes_, info);
    addEntry(fname, values, std::move(catalogNoText), std::move(infoText));
}

void CatalogueBuilder::add(const CatalogueRecord& record)
{
    if (record.fname.isEmpty())
        return;
    if (!catagorySeen_ || record.catagory != lastCatagory_) {
        setCatagory(record.catagory);
        // Marks the kept bytes as stale, so that a byte record arriving later decodes its category
        // again.
        catagoryBytesKept_ = false;
    }
    if (!takesEntry(record.fname))
        return;
    const InformationRecord& info = record.information;
    auto number = [](QStringView text) { return numericPrefix(text); };
    Values values;
    values.duration = durationSeconds(QStringView(info.duration), number);
    values.fadeOut = numericPrefix(info.fadeOut);
    values.talkOut = numericPrefix(info.talkOut);
    values.talkIn = numericPrefix(info.talkIn);
    values.volume = numericPrefix(info.volume);
    if (!info.colour.isEmpty())
        values.colour = numericPrefix(info.colour);
    if (!info.colourText.isEmpty())
        values.colourText = numericPrefix(info.colourText);
    values.timesPerDay = numericPrefix(info.timesPerDay);
    values.sponsAd = numericPrefix(info.sponsAd);
    QString catalogNo = info.catalogNo;
    QString additionalInfo = info.additionalInfo;
    shareWithPrevious(catalogNo, catalogue_.entries_.back().catalog_no);
    shareWithPrevious(additionalInfo, catalogue_.entries_.back().additional_info);
    lastCatalogNoBytes_.clear();
    lastInfoBytes_.clear();
    addEntry(record.fname, values, std::move(catalogNo), std::move(additionalInfo));
}

void CatalogueBuilder::addEntry(const QString& fname, const Values& values, QString catalogNo,
                                QString additionalInfo)
{
    const int number = entryCount() + 1;
    const bool program = hasExtension(fname, QLatin1String(".prg"));
    const bool macro = hasExtension(fname, QLatin1String(".mac"));
    const QString& category = lastCategory_;

    CatalogueEntry entry;
    entry.fade_out = values.fadeOut;
    entry.talk_out = values.talkOut;
    entry.talk_in = values.talkIn;
    // Audio without a length (a sound under half a second, or one nothing measured)
    // stays: the deck measures it when it is programmed or put on a cart.
    entry.duration = std::max(values.duration, 0.0);
    entry.category = category;
    // Programs and macros are shown with a prefix: "news.prg" is shown as
    // "<<--Program-->>news.prg".
    entry.display_name = program ? joined(u"<<--Program-->>", fname)
                         : macro ? joined(u"<<--Macro-->>", fname)
                                 : fname;
    entry.directory = directory_;
    // For example, category "Rock" and file "a.mp3" give "Rock\a.mp3".
    entry.relative_path = category.isEmpty() ? fname : joined(category, u"\\", fname);
    entry.catalog_no = std::move(catalogNo);
    entry.status = QStringLiteral("Loaded");
    entry.volume = volumePercent(values.volume);
    entry.colour = colourNumber(values.colour, qint32(kSystemWindowBackground));
    entry.additional_info = std::move(additionalInfo);
    entry.text_colour = colourNumber(values.colourText, kSystemWindowText);
    entry.replay_interval = replayInterval(values.timesPerDay);
    // Only exactly 1 marks a sponsored ad.
    entry.spons_ad = values.sponsAd == 1;

    // The ordering key: folded category, "\**", folded file name, "<" + the number as
    // seven digits + ">" (equal names sort in entry order).
    const size_t keyStart = groupKeys_.size();
    groupKeys_ += lastCategoryKey_;
    for (const QChar c : fname)
        groupKeys_.push_back(foldedChar(c.unicode()));
    // Seven digits, so entry 42 gives "<0000042>". Numbers stay below kEntryLimit, which fits in
    // seven digits, so a text comparison orders them by number.
    char16_t suffix[9] = {u'<', 0, 0, 0, 0, 0, 0, 0, u'>'};
    for (int i = 7, n = number; i >= 1; --i, n /= 10)
        suffix[i] = char16_t(u'0' + n % 10);
    groupKeys_.append(suffix, 9);
    // Offsets are stored rather than pointers, because groupKeys_ may move as it grows.
    groupOrder_.push_back({quint32(keyStart), quint32(groupKeys_.size() - keyStart), number});

    using Item = Catalogue::IndexItem;
    if (!entry.relative_path.isEmpty())
        catalogue_.byPath_.push_back({quint32(foldedHash(fname, lastCategoryHash_) >> 32), number});
    if (const QStringView name = QStringView(entry.display_name).trimmed(); !name.isEmpty())
        catalogue_.byFileName_.push_back({Item::hashOf(name), number});
    if (const QStringView no = QStringView(entry.catalog_no).trimmed(); !no.isEmpty())
        catalogue_.byCatalogNumber_.push_back({Item::hashOf(no), number});
    catalogue_.searchIndex_.add(entry);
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
    const char16_t* keys = groupKeys_.data();
    // Each key ends in its unique number, so no two keys are equal and the order is fully
    // determined.
    std::sort(groupOrder_.begin(), groupOrder_.end(), [keys](const GroupItem& a, const GroupItem& b) {
        return std::u16string_view(keys + a.offset, a.length) < std::u16string_view(keys + b.offset, b.length);
    });
    QString previousCategory;
    for (const GroupItem& item : groupOrder_) {
        catalogue_.browseOrder_.push_back(item.number);
        const CatalogueEntry& entry = catalogue_.entry(item.number);
        // Categories are compared without regard to case, so "Rock" and "rock" share one row. The
        // row starts at the browse position, counted from 1, of its first entry.
        if (entry.category.compare(previousCategory, Qt::CaseInsensitive) != 0) {
            addCategoryRow({entry.category, int(catalogue_.browseOrder_.size()), entry.directory});
            previousCategory = entry.category;
        }
    }
    // The buffers are freed so that the next group starts empty and holds no spare room.
    groupOrder_.clear();
    groupOrder_.shrink_to_fit();
    groupKeys_.clear();
    groupKeys_.shrink_to_fit();
}

Catalogue CatalogueBuilder::finish()
{
    writeGroup();
    groupOpen_ = false;
    // The sentinel starts one past the last position, so the previous row's span ends where the
    // sentinel begins.
    catalogue_.categories_.push_back(
        {Catalogue::sentinelName(), int(catalogue_.browseOrder_.size()) + 1, directory_});
    catalogue_.categories_.shrink_to_fit();
    catalogue_.browseOrder_.shrink_to_fit();
    catalogue_.buildIndexes();
    // The catalogue is moved out, leaving the builder without it; this is why finish() is called
    // only once.
    return std::move(catalogue_);
}

} // namespace zarvo
