#include "player/catalogue/catalogue.h"

#include <algorithm>

namespace zarvo {

const QString& Catalogue::breakName()
{
    static const QString name = QStringLiteral("<<--Break-->>");
    return name;
}

const QString& Catalogue::sentinelName()
{
    static const QString name = QStringLiteral("******");
    return name;
}

const QString& Catalogue::fillSeparator()
{
    static const QString name = QStringLiteral("-----FILL-------");
    return name;
}

QString Catalogue::markerName(const QString& directory)
{
    return QStringLiteral("<<--Catalog ") + directory + QStringLiteral("-->>");
}

int Catalogue::findSong(QStringView song_name, bool exact_match) const
{
    const QString wanted = song_name.toString().toLower();
    const auto found = std::lower_bound(lookup_.begin(), lookup_.end(), wanted,
                                        [](const LookupItem& item, const QString& key) { return item.key < key; });
    if (found != lookup_.end() && found->key == wanted)
        return found->entry;
    if (!exact_match)
        return 0;

    // The file may have moved to another category since it was played: match its
    // name alone. Only a whole last part counts, so "Rock\Thebad.mp3" never matches an
    // entry named "bad.mp3".
    const qsizetype slash = wanted.lastIndexOf(QLatin1Char('\\'));
    return byFileName_.value(slash < 0 ? wanted : wanted.mid(slash + 1), 0);
}

void Catalogue::buildFileNameIndex()
{
    byFileName_.clear();
    byFileName_.reserve(No_of_entries());
    for (int n = No_of_entries(); n >= 1; --n) // the lowest number is written last and wins
        byFileName_.insert(entry(n).display_name.trimmed().toLower(), n);
    byFileName_.remove(QString());
}

QString Catalogue::Find_song_in_catalog(QStringView song_name, bool exact_match) const
{
    const int number = findSong(song_name, exact_match);
    return number > 0 ? QString::number(number) : QString();
}

void Catalogue::markPlayed(int number, double playedAt)
{
    if (!hasEntry(number))
        return;
    CatalogueEntry& played = entry(number);
    played.played = true;
    if (played.replay_interval > 0)
        played.next_play_time = playedAt + played.replay_interval / 86400.0;
}

QStringList Catalogue::categoryChoices() const
{
    QStringList choices;
    choices.reserve(No_of_catagories());
    for (const CatalogueCategory& row : categories_) {
        if (row.name != sentinelName())
            choices.append(row.name);
    }
    return choices;
}

QStringList Catalogue::fillChoices() const
{
    QStringList choices;
    for (const CatalogueCategory& row : categories_) {
        if (row.name != sentinelName() && row.name != breakName())
            choices.append(row.name);
    }
    choices.append(fillSeparator());
    for (const FillTemplateRef& fill : fillTemplates_)
        choices.append(fill.name);
    return choices;
}

int Catalogue::findCategoryRow(QStringView name) const
{
    const QStringView wanted = name.trimmed();
    for (int row = No_of_catagories(); row >= 1; --row) {
        if (QStringView(categories_[size_t(row - 1)].name).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return row;
    }
    return 0;
}

} // namespace zarvo
