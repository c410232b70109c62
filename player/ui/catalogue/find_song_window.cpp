/*
 * Builds the song search window, turns its controls into SongSearchCriteria, and runs the
 * catalogue search into the results model while moving the progress bar. Selected result rows go
 * to FindSongProgram, which exists only after setPlayers. A 500 ms timer records the window's
 * normal place and size in twips, and showAtRememberedPlace puts it back there. Closing marks the
 * category list stale, so the next showing refills it from the catalogue. Enter, Return and Escape
 * are caught on every child so they always search or close.
 */
#include "player/ui/catalogue/find_song_window.h"

#include "common/ui/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace zarvo {

namespace {

// Place fields are in twips. For example, 9000 twips of width gives a 600 pixel window.
constexpr int kTwipsPerPixel = 15;

QTimeEdit* timePicker(const QString& name)
{
    auto* picker = new QTimeEdit;
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

} // namespace

FindSongWindow::FindSongWindow(CatalogueService& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window), catalogue_(catalogue)
{
    setObjectName(QStringLiteral("Find_song"));
    setWindowTitle(QStringLiteral("Zarvo Find Song"));

    Not_time = new QRadioButton(QStringLiteral("Ignore Time"));
    Not_time->setObjectName(QStringLiteral("Not_time"));
    Not_time->setChecked(true);
    Option1 = new QRadioButton(QStringLiteral("Time Between"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Time_exact = new QRadioButton(QStringLiteral("Time Exact"));
    Time_exact->setObjectName(QStringLiteral("Time_exact"));
    Find_song_start_time = timePicker(QStringLiteral("Find_song_start_time"));
    Find_song_end_time = timePicker(QStringLiteral("Find_song_end_time"));
    Find_song_exact_time = timePicker(QStringLiteral("Find_song_exact_time"));

    Find_catalog_no = new QLineEdit;
    Find_catalog_no->setObjectName(QStringLiteral("Find_catalog_no"));
    Find_Name = new QLineEdit;
    Find_Name->setObjectName(QStringLiteral("Find_Name"));
    find_Category = new QComboBox;
    find_Category->setObjectName(QStringLiteral("find_Category"));
    // The category can be typed as well as picked, but typing never adds an entry to the list.
    find_Category->setEditable(true);
    find_Category->setInsertPolicy(QComboBox::NoInsert);
    Find_Search = new QPushButton(QStringLiteral("Search"));
    Find_Search->setObjectName(QStringLiteral("Find_Search"));

    const QString programCaptions[2] = {QStringLiteral("Program player 1"), QStringLiteral("Program player 2")};
    auto* programButtons = new QHBoxLayout;
    for (int index = 0; index < 2; ++index) {
        Find_Program_tracks[index] = new QPushButton(programCaptions[index]);
        Find_Program_tracks[index]->setObjectName(QStringLiteral("Find_Program_tracks_%1").arg(index));
        programButtons->addWidget(Find_Program_tracks[index]);
        connect(Find_Program_tracks[index], &QPushButton::clicked, this,
                [this, index] { Find_Program_tracks_Click(index); });
    }

    Find_results = new QTreeView;
    Find_results->setObjectName(QStringLiteral("Find_results"));
    Find_results->setModel(&results_);
    Find_results->setRootIsDecorated(false);
    Find_results->setUniformRowHeights(true);
    Find_results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Find_results->setDragEnabled(true);
    Find_results->setDragDropMode(QAbstractItemView::DragOnly);
    Find_results->header()->setStretchLastSection(false);
    // 8000 / 15 gives a first column of 533 pixels.
    Find_results->setColumnWidth(0, 8000 / kTwipsPerPixel);

    song_search_progress = new QProgressBar;
    song_search_progress->setObjectName(QStringLiteral("song_search_progress"));
    song_search_progress->setTextVisible(false);

    auto* times = new QGridLayout;
    times->addWidget(Not_time, 0, 0);
    times->addWidget(Option1, 1, 0);
    times->addWidget(Find_song_start_time, 1, 1);
    times->addWidget(new QLabel(QStringLiteral("and")), 1, 2);
    times->addWidget(Find_song_end_time, 1, 3);
    times->addWidget(Time_exact, 2, 0);
    times->addWidget(Find_song_exact_time, 2, 1);
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Cat No."), Find_catalog_no);
    texts->addRow(QStringLiteral("Name"), Find_Name);
    texts->addRow(QStringLiteral("Category"), find_Category);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(times);
    layout->addLayout(texts);
    layout->addWidget(Find_Search);
    layout->addWidget(song_search_progress);
    layout->addWidget(Find_results, 1);
    layout->addLayout(programButtons);

    // The search runs from the button, from Enter in any child, and from keyPressEvent.
    connect(Find_Search, &QPushButton::clicked, this, &FindSongWindow::Find_song_sub);
    // Enter runs the search from every field, whatever the field would do with it.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // The timer starts here, so place recording runs from construction on. It records nothing
    // while the window is hidden.
    resize(place_.find_song_width / kTwipsPerPixel, place_.find_song_height / kTwipsPerPixel);
    position_rec.setInterval(500);
    connect(&position_rec, &QTimer::timeout, this, &FindSongWindow::position_rec_Timer);
    position_rec.start();
}

void FindSongWindow::setPlayers(Players& players, const ErrorLog& errorLog, ProgramListCarts* carts)
{
    // Replaces any earlier programmer. Until this is called, programSelection does nothing.
    programmer_ = std::make_unique<FindSongProgram>(players, errorLog, carts);
}

void FindSongWindow::Find_Program_tracks_Click(int index)
{
    // Position -1 is passed for the "Program player" buttons.
    programSelection(-1, index);
}

void FindSongWindow::programSelection(int position, int target)
{
    if (!programmer_)
        return;
    // Row numbers in the order the selection model lists them, passed with every result row for
    // the programmer to pick from.
    QList<int> selected;
    for (const QModelIndex& row : Find_results->selectionModel()->selectedRows())
        selected.append(row.row());
    programmer_->Find_song_program(results_.rows(), selected, position, target);
}

void FindSongWindow::showAtRememberedPlace()
{
    // Stale on first showing and after each close, so the category list is refilled from the
    // catalogue then.
    if (categoriesStale_)
        fillCategories();
    // Hiding and clearing a minimised or maximised state first lets the resize and move below
    // apply to a normal window.
    hide();
    setWindowState(Qt::WindowNoState);
    // Where it was last, while that is on a screen (a second screen counts).
    const QSize size(place_.find_song_width / kTwipsPerPixel, place_.find_song_height / kTwipsPerPixel);
    resize(size);
    move(visibleWindowPosition(QPoint(place_.find_song_pos_x / kTwipsPerPixel, place_.find_song_pos_y / kTwipsPerPixel),
                               size));
    show();
    raise();
    activateWindow();
}

void FindSongWindow::fillCategories()
{
    // An empty list stays empty apart from the any-category entry added below.
    QStringList choices = catalogue_.categoryChoices()->stringList();
    if (!choices.isEmpty())
        choices.removeFirst(); // the break row
    // The any-category entry goes first and is selected, so a fresh list searches every category.
    choices.prepend(SongSearchCriteria::anyCategory());
    find_Category->clear();
    find_Category->addItems(choices);
    find_Category->setCurrentIndex(0);
    categoriesStale_ = false;
}

SongSearchCriteria FindSongWindow::criteria() const
{
    SongSearchCriteria criteria;
    // Exact wins over Between, and Between over Ignore. All three times are copied whichever mode
    // is chosen.
    criteria.timeMode = Time_exact->isChecked() ? SongSearchCriteria::TimeMode::Exact
                        : Option1->isChecked()  ? SongSearchCriteria::TimeMode::Between
                                                : SongSearchCriteria::TimeMode::Ignore;
    criteria.startTime = Find_song_start_time->time();
    criteria.endTime = Find_song_end_time->time();
    criteria.exactTime = Find_song_exact_time->time();
    criteria.catalogNo = Find_catalog_no->text();
    criteria.name = Find_Name->text();
    criteria.category = find_Category->currentText();
    return criteria;
}

void FindSongWindow::Find_song_sub()
{
    // Clears the old results before searching, so they do not stay on show while a long search
    // runs.
    results_.setResults({});
    const Catalogue& catalogue = catalogue_.catalogue();
    // At least 1, so an empty catalogue does not leave the bar at 0..0, which QProgressBar draws
    // as a busy indicator.
    song_search_progress->setMaximum(std::max(1, catalogue.No_of_entries()));
    song_search_progress->setValue(0);
    // The bar repaints at once whenever it moves, which takes far longer than searching
    // a hundred entries: it follows the search only once that has run long enough for
    // anyone to see it move.
    QElapsedTimer sinceShown;
    sinceShown.start();
    // The callback moves the bar at most once per 100 ms of search, to the entry number it is
    // given.
    results_.setResults(zarvo::Find_song_sub(catalogue, criteria(), [&](int entry) {
        if (sinceShown.elapsed() >= 100) {
            song_search_progress->setValue(entry);
            sinceShown.restart();
        }
    }));
    // Fills the bar when the search ends, however little it moved during it.
    song_search_progress->setValue(song_search_progress->maximum());
}

void FindSongWindow::position_rec_Timer()
{
    // Only a shown window in its normal state is recorded, so minimised or maximised geometry
    // never replaces the remembered place.
    if (!isVisible() || windowState() != Qt::WindowNoState)
        return;
    // A screen left of or above the primary one has negative positions: kept as they
    // are; the next opening checks the place is still on a screen.
    const QRect frame = frameGeometry();
    // The position comes from the frame, the size below from the inside. A frame at x = 100 pixels
    // is stored as 1500 twips.
    place_.find_song_pos_x = frame.x() * kTwipsPerPixel;
    place_.find_song_pos_y = frame.y() * kTwipsPerPixel;
    // A zero size would be remembered and brought back, so it is replaced with 334 by 392 pixels
    // first.
    if (height() <= 0 || width() <= 0)
        resize(5010 / kTwipsPerPixel, 5880 / kTwipsPerPixel);
    place_.find_song_height = height() * kTwipsPerPixel;
    place_.find_song_width = width() * kTwipsPerPixel;
}

bool FindSongWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The press lands on the picker's own text field as often as on the picker.
        const QObject* picker = watched->parent() && qobject_cast<QTimeEdit*>(watched->parent())
                                    ? watched->parent()
                                    : watched;
        // Clicking a time picker selects the time option it belongs to: the start and end pickers
        // select "Time Between", the exact picker selects "Time Exact".
        if (picker == Find_song_start_time || picker == Find_song_end_time)
            Option1->setChecked(true);
        else if (picker == Find_song_exact_time)
            Time_exact->setChecked(true);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here, so no field also acts on it. Escape likewise closes the window
        // without reaching the field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Find_song_sub();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The same keys when they reach the window itself rather than one of the filtered children.
void FindSongWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Find_song_sub();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindSongWindow::closeEvent(QCloseEvent* event)
{
    // The next showAtRememberedPlace refills the categories, picking up changes to the catalogue
    // made while the window was closed.
    categoriesStale_ = true;
    QWidget::closeEvent(event);
}

} // namespace zarvo
