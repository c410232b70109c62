#include "player/catalogue/song_search_results_model.h"

#include <QMimeData>

namespace zarvo {

const QString& SongSearchResultsModel::dragText()
{
    static const QString text = QStringLiteral("Song_Search");
    return text;
}

SongSearchResultsModel::SongSearchResultsModel(QObject* parent) : QAbstractListModel(parent) {}

void SongSearchResultsModel::setRows(QList<SongSearchRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SongSearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant SongSearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const SongSearchRow& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.text;
    case KeyRole:
        return row.key();
    case EntryRole:
        return row.entry();
    default:
        return {};
    }
}

QVariant SongSearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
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
    auto* data = new QMimeData;
    data->setText(dragText());
    return data;
}

Qt::DropActions SongSearchResultsModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

} // namespace zarvo
