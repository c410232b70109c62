#pragma once

#include "player/catalogue/catalogue_service.h"
#include "player/players/find_song_program.h"
#include "player/catalogue/song_search_results_model.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTreeView;

#include "player/macros/script_control.h"

namespace zarvo {

// Where the search window was last seen in its normal state, in twips (15 = 1 pixel).
struct FindSongPlace
{
    int find_song_pos_x = 0;
    int find_song_pos_y = 0;
    int find_song_height = 8250;
    int find_song_width = 9000;
};

// The song search window Find_song ("Zarvo Find Song"): criteria, the result list and
// its progress. The search itself is Find_song_sub in the catalogue logic.
class FindSongWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FindSongWindow(CatalogueService& catalogue, QWidget* parent = nullptr);

    // What "Find Song" does: the window comes up, not modal, at its remembered place.
    void showAtRememberedPlace();
    const FindSongPlace& place() const { return place_; }

    // The criteria as the controls hold them.
    SongSearchCriteria criteria() const;
    void Find_song_sub();
    // position_rec (every 500 ms): remembers the place while the window is shown normally.
    void position_rec_Timer();

    SongSearchResultsModel& results() { return results_; }

    // The script object of one of this window's controls (`Find_song_Find_Name`, ...);
    // empty for a name it does not have.
    ScriptControlBehaviour scriptControl(const QString& name);

    // The players "Program player 1" and "Program player 2" put the selected results
    // into, and the carts results are dropped on.
    void setPlayers(Players& players, const ErrorLog& errorLog, ProgramListCarts* carts = nullptr);
    // Find_Program_tracks 0 and 1: the selected results are appended to that player.
    void Find_Program_tracks_Click(int index);
    // The selected results into player `target` (0 or 1) at `position`, or into cart
    // target - 2: where a drag of the results ends.
    void programSelection(int position, int target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillCategories();

    CatalogueService& catalogue_;
    SongSearchResultsModel results_;
    FindSongPlace place_;
    bool categoriesStale_ = true;
    QTimer position_rec;
    std::unique_ptr<FindSongProgram> programmer_;

    QRadioButton* Not_time;
    QRadioButton* Option1;
    QRadioButton* Time_exact;
    QTimeEdit* Find_song_start_time;
    QTimeEdit* Find_song_end_time;
    QTimeEdit* Find_song_exact_time;
    QLineEdit* Find_catalog_no;
    QLineEdit* Find_Name;
    QComboBox* find_Category;
    QPushButton* Find_Search;
    QPushButton* Find_Program_tracks[2];
    QTreeView* Find_results;
    QProgressBar* song_search_progress;
};

} // namespace zarvo
