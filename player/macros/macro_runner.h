#pragma once

#include "common/error_log.h"
#include "player/macros/com_data_buffers.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringListModel>

#include <functional>
#include <optional>

namespace zarvo {

// The macro runner of Macro_Frame: the queue Macro_run of running macro files, each a
// heading "<<Macro Running>> path" followed by its remaining lines, and the tick that
// runs at most one line of every block. Waits keep their line until their command
// answers that they are over.
class MacroRunner : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQueueLimit = 1000;
    static inline const QString kHeading = QStringLiteral("<<Macro Running>> ");

    using CommandRunner = std::function<QString(const QString& command)>;

    // Relative macro paths are taken from the station directory.
    MacroRunner(const ErrorLog& errorLog, QString stationDirectory, ComDataBuffers& buffers,
                QObject* parent = nullptr);

    // Run_Macro_command, which the runner hands every line to.
    void setCommandRunner(CommandRunner runner) { runCommand_ = std::move(runner); }

    QStringListModel& Macro_run() { return queue_; }
    QStringList lines() const { return queue_.stringList(); }

    // "Enable Macros": while cleared the runner does nothing at all.
    bool enable_macro() const { return enabled_; }
    void setEnable_macro(bool on);

    // Queues a macro file behind the running ones, unless the queue already holds
    // kQueueLimit lines. A file that cannot be read is logged and queues nothing.
    void load_macro_to_run(const QString& path);
    // "Clear Macros": every running macro stops at once.
    void Clear_macros();
    // One tick of Macro_run_timer.
    void Macro_run_timer_Timer();

signals:
    void enableChanged(bool on);

private:
    int count() const { return queue_.rowCount(); }
    QString line(int row) const;
    void removeLine(int row);
    void setLine(int row, const QString& text);
    static bool isHeading(const QString& text);
    // Runs the block whose heading is at `row`; returns the row the scan goes on from
    // and sets `eraseName` when the line asked for an erase.
    int runBlock(int row, std::optional<QString>& eraseName);
    void eraseBlocks(const QString& name);

    const ErrorLog& errorLog_;
    QString stationDirectory_;
    ComDataBuffers& buffers_;
    CommandRunner runCommand_;
    QStringListModel queue_;
    bool enabled_ = true;
};

} // namespace zarvo
