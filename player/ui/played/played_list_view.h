#pragma once

#include <QTreeView>

namespace zarvo {

class PlayedListModel;

// played_songs_list on the time frame: a report-style list that keeps the newest play
// in sight.
class PlayedListView : public QTreeView
{
    Q_OBJECT
public:
    explicit PlayedListView(PlayedListModel& model, QWidget* parent = nullptr);
};

} // namespace zarvo
