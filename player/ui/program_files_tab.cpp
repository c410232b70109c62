/*
 * Builds a two-pane browser: a folders-only model shown as a tree, and a second model rooted at
 * the current folder that lists its matching files. Choosing a folder re-roots the file list, and
 * the two Program buttons pass the folder and the selected names, in list order, to the supplied
 * callback. Drags from the file list carry only a marker text, so a drop target has to come back
 * to the tab for the selection.
 */
#include "player/ui/program_files_tab.h"

#include <QFileInfo>

#include <QDir>

#include "common/station_path.h"

#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace zarvo {
namespace {

// Files dragged out of the list name their list, "Song_program"; the drop target asks
// the tab for the selection.
class DraggedFilesModel : public QFileSystemModel
{
public:
    using QFileSystemModel::QFileSystemModel;

    // Only plain text is offered, so a drop target sees just the marker.
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    // The dragged indexes are ignored. A new QMimeData is returned on each drag and is owned by
    // the caller.
    QMimeData* mimeData(const QModelIndexList&) const override
    {
        auto* data = new QMimeData;
        data->setText(QStringLiteral("Song_program"));
        return data;
    }
};

} // namespace

ProgramFilesTab::ProgramFilesTab(const QString& startDirectory, ProgramFiles program, QWidget* parent)
    : QWidget(parent),
      program_(std::move(program)),
      folders_(new QFileSystemModel(this)),
      files_(new DraggedFilesModel(this)),
      folderView_(new QTreeView(this)),
      fileView_(new QListView(this))
{
    // The tree lists folders only, without "." and "..".
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    folderView_->setModel(folders_);
    // Every column after the name is hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        folderView_->hideColumn(column);
    folderView_->setHeaderHidden(true);

    files_->setFilter(QDir::Files);
    // Files that fail the pattern are hidden rather than shown greyed out.
    files_->setNameFilterDisables(false);
    fileView_->setModel(files_);
    fileView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileView_->setDragEnabled(true);
    fileView_->setDragDropMode(QAbstractItemView::DragOnly);

    connect(folderView_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        const QString path = folders_->filePath(index);
        // setRootPath returns the folder's index, which becomes the list's root.
        fileView_->setRootIndex(files_->setRootPath(path));
    });
    const QModelIndex start = folders_->index(startDirectory);
    folderView_->setCurrentIndex(start);
    folderView_->scrollTo(start);
    // The file list is rooted at startDirectory by path, not through the tree's index.
    fileView_->setRootIndex(files_->setRootPath(startDirectory));

    auto* programOne = new QPushButton(QStringLiteral("Program"), this);
    auto* programTwo = new QPushButton(QStringLiteral("Program Two"), this);
    connect(programOne, &QPushButton::clicked, this, [this] { programInto(0); });
    connect(programTwo, &QPushButton::clicked, this, [this] { programInto(1); });

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(folderView_);
    splitter->addWidget(fileView_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(programOne);
    buttons->addWidget(programTwo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
}

void ProgramFilesTab::setPattern(const QString& pattern)
{
    // Empty pieces are dropped, so "*.wav;;*.mp3" gives two filters; an empty pattern gives no
    // filters, and the model then lists every file.
    const QStringList filters = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Every change of the window's state passes by here; refiltering is not free.
    if (filters != files_->nameFilters())
        files_->setNameFilters(filters);
}

bool ProgramFilesTab::setDirectory(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return false;
    // The tree's currentChanged handler re-roots the list as well; the direct call keeps the list
    // in step either way.
    folderView_->setCurrentIndex(folders_->index(path));
    fileView_->setRootIndex(files_->setRootPath(path));
    return true;
}

QStringList ProgramFilesTab::fileNames() const
{
    // Read straight from disk rather than from the model, which fills folders in the background,
    // so the result is complete at once; names are sorted ignoring case.
    return QDir(directory()).entryList(files_->nameFilters(), QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void ProgramFilesTab::selectFile(const QString& name)
{
    const QModelIndex index = files_->index(QDir(directory()).filePath(name));
    fileView_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

QString ProgramFilesTab::directory() const
{
    // Follows the file model's last setRootPath, whether it came from the tree or from
    // setDirectory.
    return files_->rootPath();
}

QStringList ProgramFilesTab::selectedFiles() const
{
    // The list shows the name column only, but a selection may span every column.
    QModelIndexList rows;
    for (const QModelIndex& index : fileView_->selectionModel()->selectedIndexes()) {
        if (index.column() == 0)
            rows.append(index);
    }
    // Sorting by row gives list order, not the order in which the files were clicked.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList names;
    for (const QModelIndex& index : rows)
        names.append(files_->fileName(index));
    return names;
}

void ProgramFilesTab::programInto(int player)
{
    // Without a callback, the Program buttons do nothing.
    if (program_)
        program_(player, directory(), selectedFiles());
}

QString ProgramFilesTab::firstSelectedFilePath() const
{
    const QStringList files = selectedFiles();
    // withTrailingSlash puts a separator between the folder and the name.
    return files.isEmpty() ? QString() : withTrailingSlash(directory()) + files.first();
}

} // namespace zarvo
