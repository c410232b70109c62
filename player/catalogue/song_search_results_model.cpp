/*
 * Shows a SongSearchResults list to a Qt view in one column and hands the rows over in stages.
 * setResults resets the model and exposes at most kFirstRows rows. As the view scrolls, it calls
 * canFetchMore and fetchMore, which reveal up to kMoreRows more each time until shown_ reaches the
 * full count. rowCount and data go by shown_, so rows past it stay invisible until fetched.
 * Dragging a non-empty selection yields the fixed drag text as plain text, offered only as a copy.
 */
#include "player/catalogue/song_search_results_model.h"

#include <QMimeData>

#include <algorithm>
#include <utility>

namespace zarvo {

// The string is built once, on the first call, and every caller gets a reference to that same
// object.
const QString& SongSearchResultsModel::dragText()
{
    static const QString text = QStringLiteral("Song_Search");
    return text;
}

SongSearchResultsModel::SongSearchResultsModel(QObject* parent) : QAbstractListModel(parent) {}

void SongSearchResultsModel::setResults(SongSearchResults results)
{
    // The reset brackets the swap so views drop every old index before rows_ changes; with 10000
    // results, shown_ becomes 256.
    beginResetModel();
    // The old rows are let go after the view has forgotten them.
    std::swap(rows_, results);
    // A search may list the whole catalogue: the view lays out a screenful now, not
    // every row.
    shown_ = int(std::min<qsizetype>(rows_.size(), kFirstRows));
    endResetModel();
}

int SongSearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

bool SongSearchResultsModel::canFetchMore(const QModelIndex& parent) const
{
    // Only the invisible root has children, and fetching stops once shown_ has caught up with
    // every row.
    return !parent.isValid() && shown_ < rows_.size();
}

void SongSearchResultsModel::fetchMore(const QModelIndex& parent)
{
    // Without this guard, a call after every row is shown would hand beginInsertRows an empty,
    // reversed range.
    if (!canFetchMore(parent))
        return;
    // With 10000 rows and 256 shown, the fetches add rows 256..4351, then 4352..8447, then the
    // remaining 1552 rows, 8448..9999.
    const int more = int(std::min<qsizetype>(rows_.size() - shown_, kMoreRows));
    beginInsertRows(QModelIndex(), shown_, shown_ + more - 1);
    shown_ += more;
    endInsertRows();
}

QVariant SongSearchResultsModel::data(const QModelIndex& index, int role) const
{
    // Rows not yet fetched answer an empty QVariant, just like roles the switch does not handle.
    if (!index.isValid() || index.row() >= shown_)
        return {};
    // Texts are formed here, for the rows the view shows.
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return rows_.text(row);
    case KeyRole:
        return rows_.key(row);
    case EntryRole:
        return rows_.entry(row);
    default:
        return {};
    }
}

QVariant SongSearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header of column 0 has a caption.
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Duration - Description / Name");
    return {};
}

Qt::ItemFlags SongSearchResultsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList SongSearchResultsModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* SongSearchResultsModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // The caller takes ownership of the new QMimeData; its text is the same whichever rows are
    // dragged.
    auto* data = new QMimeData;
    data->setText(dragText());
    return data;
}

Qt::DropActions SongSearchResultsModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

} // namespace zarvo
