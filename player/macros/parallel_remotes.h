#pragma once

#include "player/macros/parallel_port_driver.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zarvo {

class ErrorLog;
class PlayerSettings;
class SimulatedParallelPorts;
struct ReadingState;

// The parallel ports LPT1 to LPT3: their base addresses (lptport1 to lptport3, 0 for
// a port that is absent), the lines the macros set and wait for, and the keypad wired
// to LPT1, read on every tick of system_control_timer.
class ParallelRemotes : public QObject
{
    Q_OBJECT
public:
    static constexpr int kKeypadIntervalMs = 150;
    static inline const QString kKeypadRoutine = QStringLiteral("Sub system_control_timer_Timer()");

    struct Services
    {
        const ErrorLog& errorLog;
        const PlayerSettings& settings;
        // Last_reading_play, Last_reading_program and Last_reading_break.
        ReadingState& readings;
        // Run_Macro_command: the keys act through the same operations as the buttons.
        std::function<void(const QString& command)> runCommand;
    };

    explicit ParallelRemotes(Services services, QObject* parent = nullptr);
    ~ParallelRemotes() override;

    // Takes the ports from `driver` instead of the ones the settings choose.
    void useDriver(std::unique_ptr<ParallelPortDriver> driver);
    // The simulated ports when they are the ones in use, so their lines can be driven.
    SimulatedParallelPorts* simulatedPorts() const;

    // Start-up: asks the port driver (the machine's ports, or the simulated ones when
    // the settings say so) for the three base addresses and makes LPT1's data lines
    // inputs.
    void findPorts();
    // lptport1 to lptport3 for lpt 1 to 3; 0 for any other number.
    int lptport(int lpt) const;

    // "set Port": applies the pattern to the data register and the second byte.
    void setPort(int lpt, const QString& pattern);
    // "Wait for Pulse": whether the lines match the pattern; nullopt without a port.
    std::optional<bool> pulseMatches(int lpt, const QString& pattern);

    QTimer& system_control_timer() { return keypadTimer_; }
    // One keypad tick; errors are logged under kKeypadRoutine.
    void system_control_timer_Timer();
    // What the settings dialog's box lpt1_port shows: the data register last read.
    int lpt1_port() const { return lpt1Port_; }

signals:
    void lpt1_portChanged(int value);

private:
    void keypadTick();
    void showLpt1Port(int value);
    void onRelease(bool down, int& reading, const char* command);
    void everyTick(bool down, const char* command);

    Services services_;
    std::unique_ptr<ParallelPortDriver> driver_;
    std::array<int, ParallelPortDriver::kPorts> lptports_{};
    QTimer keypadTimer_;
    int lpt1Port_ = 0;
    // A port that fails keeps failing on every tick: its error is logged once, until
    // the keypad works again or fails otherwise.
    QString lastKeypadError_;
};

} // namespace zarvo
