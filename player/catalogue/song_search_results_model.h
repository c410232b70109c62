#pragma once

#include "player/catalogue/song_search.h"

#include <QAbstractListModel>
#include <QList>

namespace zarvo {

// The result list Find_results: one column, "Duration - Description / Name". Rows
// dragged out offer the text "Song_Search"; the drop target asks for the selection.
class SongSearchResultsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole + 1, EntryRole };

    static const QString& dragText(); // "Song_Search"

    explicit SongSearchResultsModel(QObject* parent = nullptr);

    void setResults(SongSearchResults results);
    // Rows with texts of their own.
    void setRows(const QList<SongSearchRow>& rows) { setResults(SongSearchResults(rows)); }
    const SongSearchResults& rows() const { return rows_; }

    // Rows the view is given at once; the rest follow as it scrolls towards them.
    static constexpr int kFirstRows = 256;
    static constexpr int kMoreRows = 4096;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    SongSearchResults rows_;
    int shown_ = 0;
};

} // namespace zarvo
