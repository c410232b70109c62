/*
 * Keeps the browser panel's position and its shown fields in step with the catalogue service. A
 * slider value picks a position in the browse order, which becomes Link_song, and Link_song's
 * entry fills the display. Every refresh ends by emitting changed(). Replacing the catalogue or
 * changing its marks runs the refresh again.
 */
#include "player/catalogue/catalogue_browser.h"

#include "common/numbers.h"

#include <cmath>

namespace zarvo {

CatalogueBrowser::CatalogueBrowser(CatalogueService& catalogue, QObject* parent)
    : QObject(parent), catalogue_(catalogue)
{
    connect(&catalogue_, &CatalogueService::catalogueReplaced, this, [this] { Update_Song_catalog(); });
    connect(&catalogue_, &CatalogueService::marksChanged, this, [this] { Update_Song_catalog(); });
}

void CatalogueBrowser::setSong_scroll(int value)
{
    // A value out of range is ignored, not clamped.
    if (value < 0 || value > scrollMaximum_)
        return;
    scroll_ = value;
    Update_Song_catalog();
}

void CatalogueBrowser::scroll_click(int index)
{
    // At either end the step falls out of range, so setSong_scroll() ignores it.
    setSong_scroll(scroll_ + (index == 0 ? -1 : 1));
}

QString CatalogueBrowser::Update_Song_catalog()
{
    const std::vector<int>& list = catalogue_.catalogue().Song_catalog_list();
    if (list.empty())
        return QString();
    // The position is clamped because a newly loaded catalogue may be shorter than the old
    // position allows.
    scrollMaximum_ = int(list.size()) - 1;
    scroll_ = qBound(0, scroll_, scrollMaximum_);
    setLink_song(QString::number(list[size_t(scroll_)]));
    return QStringLiteral("OK");
}

void CatalogueBrowser::setLink_song(const QString& text)
{
    linkSong_ = text;
    showLinkedEntry();
}

void CatalogueBrowser::showLinkedEntry()
{
    const double number = numericPrefix(linkSong_);
    const Catalogue& catalogue = catalogue_.catalogue();
    // A number at or past the limit leaves the display as it was but still emits changed(). A
    // fraction, or a number with no entry, clears the display.
    if (number < Catalogue::kEntryLimit) {
        const int n = int(number);
        if (n == number && catalogue.hasEntry(n)) {
            const CatalogueEntry& entry = catalogue.entry(n);
            display_ = {entry.display_name, entry.catalog_no, entry.category, entry.additional_info,
                        durationText(entry.duration)};
            played_ = entry.played;
        } else {
            display_ = {};
            played_ = false;
        }
    }
    emit changed();
}

bool CatalogueBrowser::Catalog_catagory_combo_Click(const QString& text)
{
    const Catalogue& catalogue = catalogue_.catalogue();
    const int row = catalogue.findCategoryRow(text);
    // A name that matches nothing would show a category the browser is not in.
    if (row <= 0)
        return false;
    // start_position counts from 1, while the slider counts from 0.
    const int position = catalogue.categories()[size_t(row - 1)].start_position - 1;
    if (position >= 0 && position <= scrollMaximum_)
        setSong_scroll(position);
    // The chosen text is shown even when its start lies beyond the slider's range and the position
    // is left unchanged.
    display_.category_display_box = text;
    emit changed();
    return true;
}

int CatalogueBrowser::categoryCount() const
{
    return catalogue_.categoryChoices()->rowCount();
}

void CatalogueBrowser::selectCategory(int index)
{
    QStringListModel* choices = catalogue_.categoryChoices();
    if (index < 0 || index >= choices->rowCount())
        return;
    categoryIndex_ = index;
    Catalog_catagory_combo_Click(choices->data(choices->index(index)).toString());
}

void CatalogueBrowser::setStatusColours(qint32 pausedColour, qint32 normalColour)
{
    pausedColour_ = pausedColour;
    normalColour_ = normalColour;
    emit changed();
}

QString CatalogueBrowser::durationText(double seconds)
{
    // For example, 3725.9 s gives 1 hour, 2 minutes and 5 seconds, shown as "01:02:05". Taking
    // each value modulo 100 keeps it to two digits, so 100 hours or more wrap round.
    const double hours = std::floor(seconds / 3600);
    const double minutes = std::floor((seconds - 3600 * hours) / 60);
    const double rest = std::floor(seconds - 3600 * hours - 60 * minutes);
    auto twoDigits = [](double value) {
        return QStringLiteral("%1").arg(qint64(value) % 100, 2, 10, QLatin1Char('0'));
    };
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
}

} // namespace zarvo
