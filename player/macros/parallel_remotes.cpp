/*
 * Drives the parallel ports for the macros and polls a keypad wired to LPT1. findPorts must run
 * first: it picks a driver unless useDriver gave one, records each base address in lptports_, and
 * makes LPT1's data lines inputs. Until then every base is 0, so setPort, pulseMatches and the
 * keypad ticks do nothing. Once started, the timer calls system_control_timer_Timer every 150 ms;
 * each tick decodes the key matrix and sends the matching macro commands through
 * services_.runCommand, logging driver errors under kKeypadRoutine.
 */
#include "player/macros/parallel_remotes.h"

#include "common/error_log.h"
#include "common/routine_error.h"
#include "player/macros/bit_pattern.h"
#include "player/macros/ppdev_parallel_ports.h"
#include "player/macros/simulated_parallel_ports.h"
#include "player/models/player_settings.h"
#include "player/models/reading_state.h"

namespace zarvo {
namespace {

using Driver = ParallelPortDriver;

// Keypad lines: rows on data bits 0 to 2, columns on bits 4 to 7.
constexpr int kRow0 = 0x01, kRow1 = 0x02, kRow2 = 0x04;
constexpr int kCol4 = 0x10, kCol5 = 0x20, kCol6 = 0x40, kCol7 = 0x80;

} // namespace

ParallelRemotes::ParallelRemotes(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
    // The interval is set here, but the timer is not started; the caller starts it through
    // system_control_timer().
    keypadTimer_.setInterval(kKeypadIntervalMs);
    connect(&keypadTimer_, &QTimer::timeout, this, &ParallelRemotes::system_control_timer_Timer);
}

ParallelRemotes::~ParallelRemotes() = default;

void ParallelRemotes::useDriver(std::unique_ptr<ParallelPortDriver> driver)
{
    // Must come before findPorts, which keeps an existing driver. A later call leaves lptports_
    // holding the addresses found through the previous driver.
    driver_ = std::move(driver);
}

SimulatedParallelPorts* ParallelRemotes::simulatedPorts() const
{
    // Returns nullptr when the ppdev driver, or no driver yet, is in use.
    return dynamic_cast<SimulatedParallelPorts*>(driver_.get());
}

void ParallelRemotes::findPorts()
{
    if (!driver_) {
        if (services_.settings.values().simulatedParallelPorts)
            driver_ = std::make_unique<SimulatedParallelPorts>();
        else
            driver_ = std::make_unique<PpdevParallelPorts>();
    }
    for (int lpt = 1; lpt <= Driver::kPorts; ++lpt)
        lptports_[size_t(lpt - 1)] = driver_->GetLPTPortAddress(lpt);
    // Only LPT1 carries the keypad, so only its data lines are made inputs.
    if (lptports_[0] > 0)
        driver_->Outport(lptports_[0] + Driver::kControlRegister, Driver::kDataLinesIn);
}

int ParallelRemotes::lptport(int lpt) const
{
    return lpt >= 1 && lpt <= Driver::kPorts ? lptports_[size_t(lpt - 1)] : 0;
}

void ParallelRemotes::setPort(int lpt, const QString& pattern)
{
    const int base = lptport(lpt);
    if (base == 0 || !driver_)
        return;
    const std::uint8_t data = driver_->Inport(base + Driver::kDataRegister);
    driver_->Outport(base + Driver::kDataRegister, apply_bit_pattern(data, pattern, BitPatternPart::Data));
    // secondByte merges status and control so one pattern covers both. The result is split back,
    // the high nibble to status and the low nibble to control.
    const std::uint8_t second = secondByte(driver_->Inport(base + Driver::kStatusRegister),
                                           driver_->Inport(base + Driver::kControlRegister));
    const std::uint8_t applied = apply_bit_pattern(second, pattern, BitPatternPart::SecondByte);
    driver_->Outport(base + Driver::kStatusRegister, applied & 0xF0);
    driver_->Outport(base + Driver::kControlRegister, applied & 0x0F);
}

std::optional<bool> ParallelRemotes::pulseMatches(int lpt, const QString& pattern)
{
    const int base = lptport(lpt);
    if (base == 0 || !driver_)
        return std::nullopt;
    const std::uint8_t data = driver_->Inport(base + Driver::kDataRegister);
    const std::uint8_t second = secondByte(driver_->Inport(base + Driver::kStatusRegister),
                                           driver_->Inport(base + Driver::kControlRegister));
    // Both the data byte and the second byte must match the pattern.
    return check_bit_pattern(data, pattern, BitPatternPart::Data)
           && check_bit_pattern(second, pattern, BitPatternPart::SecondByte);
}

void ParallelRemotes::system_control_timer_Timer()
{
    try {
        keypadTick();
        lastKeypadError_.clear();
    } catch (const RoutineError& e) {
        const QString text = QString::fromStdString(e.what());
        // A repeat of the last RoutineError text is not logged again. A good tick clears it, so
        // the next failure is logged afresh; other exceptions are logged every time.
        if (text != lastKeypadError_)
            services_.errorLog.Error_handle_all_modules(kKeypadRoutine, text, e.number());
        lastKeypadError_ = text;
    } catch (const std::exception& e) {
        services_.errorLog.Error_handle_all_modules(kKeypadRoutine, QString::fromStdString(e.what()),
                                                    RoutineError::InternalError);
    }
}

void ParallelRemotes::showLpt1Port(int value)
{
    // Emits only on a change, so the settings box updates once for each new value.
    if (value == lpt1Port_)
        return;
    lpt1Port_ = value;
    emit lpt1_portChanged(value);
}

void ParallelRemotes::keypadTick()
{
    const int base = lptport(1);
    if (base == 0 || !driver_)
        return;
    // The data lines are made inputs again on every tick, and the raw data is shown even while the
    // remotes are switched off.
    driver_->Outport(base + Driver::kControlRegister, Driver::kDataLinesIn);
    showLpt1Port(driver_->Inport(base + Driver::kDataRegister));
    if (!services_.settings.values().Remotes_on_off)
        return;
    driver_->Outport(base + Driver::kDataRegister, 0xFF);
    const int reading = driver_->Inport(base + Driver::kDataRegister);
    showLpt1Port(reading);
    // A line held low is active; a key is down when its row and its column are.
    const int active = reading ^ 0xFF;
    const auto down = [active](int row, int column) { return (active & row) && (active & column); };
    ReadingState& readings = services_.readings;
    // Play, Program and Break fire once on release, using their ReadingState flag, so holding them
    // does not repeat. The other keys fire on every tick while held.
    onRelease(down(kRow0, kCol4), readings.Last_reading_play, "*Play*Player 1*");
    everyTick(down(kRow0, kCol5), "*Pause*Player 1*");
    everyTick(down(kRow0, kCol6), "*Stop*Player 1*");
    everyTick(down(kRow0, kCol7), "*Next Track*Player 1*");
    onRelease(down(kRow1, kCol4), readings.Last_reading_program, "*Program*Player 1*");
    everyTick(down(kRow1, kCol5), "*Clear Program*Player 1*");
    everyTick(down(kRow1, kCol6), "*Category>*");
    everyTick(down(kRow1, kCol7), "*Category<*");
    everyTick(down(kRow2, kCol4), "*Track>*");
    everyTick(down(kRow2, kCol5), "*Track<*");
    onRelease(down(kRow2, kCol6), readings.Last_reading_break, "*Break*Player 1*");
}

void ParallelRemotes::onRelease(bool down, int& reading, const char* command)
{
    if (down) {
        // While the key is held, only the flag is set; the command waits for the release.
        reading = 1;
    } else if (reading) {
        reading = 0;
        // A release after a hold runs the command once, through the same path as the held keys.
        everyTick(true, command);
    }
}

void ParallelRemotes::everyTick(bool down, const char* command)
{
    if (!down || !services_.runCommand)
        return;
    // Each command runs under trapErrors with the keypad routine's name.
    trapErrors(services_.errorLog, kKeypadRoutine, [&] { services_.runCommand(QString::fromLatin1(command)); });
}

} // namespace zarvo
