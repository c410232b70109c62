/*
 * Sets up a read-only, single-selection list over the played-list model and scrolls to each row
 * the model reports as appended, so the newest play stays in view.
 */
#include "player/ui/played/played_list_view.h"

#include "player/played/played_list_model.h"

namespace zarvo {

PlayedListView::PlayedListView(PlayedListModel& model, QWidget* parent) : QTreeView(parent)
{
    setModel(&model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnWidth(PlayedListModel::TimePlayedColumn, 140);
    setColumnWidth(PlayedListModel::FileColumn, 320);
    // The lambda holds the model by reference, so the model must outlive this view.
    connect(&model, &PlayedListModel::rowAppended, this,
            [this, &model](int row) { scrollTo(model.index(row, PlayedListModel::TimePlayedColumn)); });
}

} // namespace zarvo
