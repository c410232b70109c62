/*
 * Drives ProgramFilesTab on a real directory. The list shows files matching the
 * semicolon-separated pattern without regard to case, and each Program button hands the callback
 * its player index, the directory as given and the selected names.
 */
#include "player/ui/program_files_tab.h"

#include "temp_station.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zarvo;

TEST(ProgramFilesTab, ProgramsTheSelectedFilesThatMatchThePattern)
{
    TempStation station;
    // notes.txt must stay out of the list, while b.WAV must match *.wav.
    for (const char* name : {"a.mp3", "b.WAV", "notes.txt", "show.prg"})
        station.write(QString::fromLatin1("music/") + name, "x");

    int calledPlayer = -1;
    QString calledDirectory;
    QStringList calledFiles;
    ProgramFilesTab tab(station.path() + "music", [&](int player, const QString& dir, const QStringList& files) {
        calledPlayer = player;
        calledDirectory = dir;
        calledFiles = files;
    });
    tab.setPattern(QStringLiteral("*.mp3;*.wav;*.prg"));
    tab.show();

    QListView* list = tab.findChild<QListView*>();
    ASSERT_NE(list, nullptr);
    QDeadlineTimer deadline(10000);
    // The list model fills in asynchronously, so events are pumped until the three matching files
    // appear or ten seconds pass.
    while (list->model()->rowCount(list->rootIndex()) < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    list->selectAll();
    QCoreApplication::processEvents();

    QPushButton* programTwo = nullptr;
    for (QPushButton* button : tab.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Program Two"))
            programTwo = button;
    ASSERT_NE(programTwo, nullptr);
    programTwo->click();

    EXPECT_EQ(calledPlayer, 1);
    EXPECT_EQ(calledDirectory, station.path() + "music");
    calledFiles.sort();
    EXPECT_EQ(calledFiles, QStringList({"a.mp3", "b.WAV", "show.prg"}));

    // A click selects the name alone.
    list->clearSelection();
    list->selectionModel()->select(list->model()->index(0, 0, list->rootIndex()), QItemSelectionModel::Select);
    // The first button found is taken as Program One, which passes player index 0 with only the
    // one selected name.
    tab.findChildren<QPushButton*>().first()->click();
    EXPECT_EQ(calledPlayer, 0);
    EXPECT_EQ(calledFiles.size(), 1);
}
