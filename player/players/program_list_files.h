#pragma once

#include "common/error_log.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zarvo {

class Catalogue;
class ErrorListModel;
class PlayerSettings;
class ProgramListCarts;
class ProgramListPlayers;

// Loading and saving ".prg" files for the players and the carts, and the recovery
// files "player1.prg", "player2.prg" and "carts.prg" that let the station come back
// after a restart. Also holds the settings box "Auto Recover".
class ProgramListFiles : public QObject
{
    Q_OBJECT
public:
    // load_program targets.
    enum LoadTarget : int {
        LoadPlayer1 = 0,
        LoadPlayer2 = 1,
        LoadCarts = 4,
        RecoverPlayer1 = 6,
        RecoverPlayer2 = 7,
        RecoverCarts = 10,
    };
    // Save_program targets.
    enum SaveTarget : int {
        SavePlayer1 = 0,
        SavePlayer2 = 1,
        SaveCarts = 2,
        SaveRecoveryPlayer1 = 4,
        SaveRecoveryPlayer2 = 5,
        SaveRecoveryCarts = 6,
    };

    static inline const QString kPlayer1File = QStringLiteral("player1.prg");
    static inline const QString kPlayer2File = QStringLiteral("player2.prg");
    static inline const QString kCartsFile = QStringLiteral("carts.prg");
    // The save and open dialogs' filter.
    static inline const QString kDialogFilter = QStringLiteral("Program Files(*.prg);;All Files (*.*)");

    struct Services
    {
        const ErrorLog& errorLog;
        ErrorListModel& errors;
        const PlayerSettings& settings;
        std::function<const Catalogue&()> catalogue;
        QString startBaseDir; // with its trailing "/"
        // The probe deck: the length in seconds of an audio file.
        std::function<double(const QString&)> measureLength = {};
    };

    explicit ProgramListFiles(Services services, QObject* parent = nullptr);

    // Set once the players and the carts exist.
    void setPlayers(ProgramListPlayers* players) { players_ = players; }
    void setCarts(ProgramListCarts* carts) { carts_ = carts; }

    // The settings box "Auto Recover" (Auto_recover).
    bool Auto_recover() const { return autoRecover_; }
    void setAuto_recover(bool on);
    // A click on the box: both players' recovery files are written at once.
    void Auto_recover_Click();

    // Loads `file` into a player or the carts (see LoadTarget); `position` -1 appends,
    // from 0 inserts the file's rows there in file order.
    void load_program(const QString& file, int target, int position = -1);
    // Writes `file` from scratch (see SaveTarget).
    void Save_program(const QString& file, int target);
    // The lines Save_program writes for `target` (a SaveTarget). Throws RoutineError
    // while the players or the carts are not there.
    QStringList programLines(int target) const;
    // Save_program for lines already made by programLines.
    void saveProgramLines(const QString& file, const QStringList& lines);

    // "Program" and "Program Two" of the "Files" tab: each selected file of `directory`,
    // in list order, into player 0 or 1 at `position` (-1 appends).
    void program_from_File_list(int player, const QString& directory, const QStringList& selectedFiles,
                                int position = -1);

    // The three recovery files, as the once-a-minute housekeeping writes them.
    void saveRecoveryFiles();
    // Start-up: the three recovery files read back.
    void loadRecoveryFiles();

signals:
    void autoRecoverChanged(bool on);

private:
    void loadPlayer(const QStringList& lines, int player, int position);
    void loadCarts(const QStringList& lines);
    void reportNotFound(const QString& line);
    void writeProgramLines(const QString& file, const QStringList& lines);

    Services services_;
    ProgramListPlayers* players_ = nullptr;
    ProgramListCarts* carts_ = nullptr;
    bool autoRecover_ = false;
};

} // namespace zarvo
