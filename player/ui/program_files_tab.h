#pragma once

#include <QWidget>

#include <functional>

class QFileSystemModel;
class QListView;
class QTreeView;

namespace zarvo {

// The "Files" tab: a folder tree, the folder's files that match the station's pattern
// (read_file_extensions), and "Program" / "Program Two", which put the selected files
// into Player 1 or Player 2.
class ProgramFilesTab : public QWidget
{
    Q_OBJECT
public:
    // `program` receives the player, the folder and the selected file names in list order.
    using ProgramFiles = std::function<void(int player, const QString& directory, const QStringList& files)>;

    ProgramFilesTab(const QString& startDirectory, ProgramFiles program, QWidget* parent = nullptr);

    // A pattern such as "*.wav;*.mp3".
    void setPattern(const QString& pattern);
    QString directory() const;
    // The folder chosen in the folder tree; false when it is no folder.
    bool setDirectory(const QString& path);
    // The names the file list shows for the folder, with the pattern applied.
    QStringList fileNames() const;
    void selectFile(const QString& name);
    QStringList selectedFiles() const;
    // The folder and name of the first selected file; empty when none is selected.
    QString firstSelectedFilePath() const;

private:
    void programInto(int player);

    ProgramFiles program_;
    QFileSystemModel* folders_;
    QFileSystemModel* files_;
    QTreeView* folderView_;
    QListView* fileView_;
};

} // namespace zarvo
