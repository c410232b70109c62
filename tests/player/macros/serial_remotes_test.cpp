/*
 * Drives the serial-port macro commands against a pseudo-terminal whose far end the test uses to
 * play the attached equipment. SetUp points COM2 at the terminal and COM3 at a path that does not
 * exist. Each test runs macro lines through the station's interpreter, then checks what reached
 * the equipment, what landed in the receive buffer and what the error log holds. The Qt event loop
 * has to be pumped, by receive or waitUntil, for the port's reads and writes to happen, so every
 * check of traffic goes through one of those two loops.
 */
#include "player/macros/serial_remotes.h"

#include "common/windows1252.h"
#include "player/core/station.h"
#include "player/macros/com_data_buffers.h"
#include "player/macros/macro_interpreter.h"
#include "player/macros/macro_runner.h"
#include "player/macros/remote_ports.h"
#include "temp_station.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <functional>

using namespace zarvo;

namespace {

// A pseudo-terminal pair: the program opens the terminal end as a serial port and
// the test plays the equipment on the other end.
class PseudoTerminal
{
public:
    // If openpty fails, master_ stays -1 and path_ stays empty, which SetUp's first assertion
    // catches. The master end is made non-blocking so receive can poll it without stalling.
    PseudoTerminal()
    {
        char name[256] = {};
        int terminal = -1;
        if (::openpty(&master_, &terminal, name, nullptr, nullptr) == 0) {
            path_ = QString::fromLocal8Bit(name);
            // The program opens its end by name; this one only kept it alive.
            ::close(terminal);
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    const QString& path() const { return path_; }
    // ASSERT_EQ inside a void member ends only this call, but a short write still fails the test.
    // Sending an empty array writes zero bytes and passes.
    void send(const QByteArray& bytes) const { ASSERT_EQ(::write(master_, bytes.constData(), size_t(bytes.size())), bytes.size()); }
    // What the program wrote, gathered until `size` bytes are in or two seconds passed.
    QByteArray receive(qsizetype size) const
    {
        QByteArray bytes;
        QElapsedTimer timer;
        timer.start();
        while (bytes.size() < size && timer.elapsed() < 2000) {
            // Events are pumped before each read so the program's port can do its pending work.
            // With nothing to read, the non-blocking read returns at once and the loop sleeps 2
            // ms.
            QCoreApplication::processEvents();
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0)
                bytes.append(buffer, n);
            else
                QThread::msleep(2);
        }
        // This may hold fewer than size bytes if the two seconds ran out. Callers compare the
        // whole array, so a shortfall shows as a mismatch.
        return bytes;
    }

private:
    int master_ = -1;
    QString path_;
};

// Polls condition every 2 ms while pumping events, for at most two seconds. It returns the
// condition's last value, so a condition that turns true on the final pass still counts.
bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return condition();
}

class SerialRemotesTest : public ::testing::Test
{
protected:
    // comPortDevices is zero-based: index 1 is COM2 and index 2 is COM3. COM3's path lies under
    // the temporary directory and is never created.
    void SetUp() override
    {
        ASSERT_FALSE(equipment.path().isEmpty());
        station.settings().edit([&](PlayerSettingsValues& v) {
            v.comPortDevices[1] = equipment.path();
            v.comPortDevices[2] = dir.path() + QStringLiteral("no-such-port");
        });
    }
    QString run(const QString& command) { return station.macros().Run_Macro_command(command); }
    QString errorLogText() const { return decodeWindows1252(dir.read(QStringLiteral("Errors Encountered.txt"))); }
    QString received(int port) { return station.comData().Com_data_buffer(port); }

    // Declaration order matters here: station is built from dir and clock, so both are constructed
    // before it.
    PseudoTerminal equipment;
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
};

} // namespace

TEST_F(SerialRemotesTest, SendsTextAndHexBytesToTheInitialisedPort)
{
    // Spaces around the speed field are accepted.
    run("*Initialize COM Port*COM2* 9600 *");
    ASSERT_TRUE(station.remotes().serial().isOpen(2)) << errorLogText().toStdString();
    run("*Send Com Data*COM2*&H 02 41 03*");
    EXPECT_EQ(equipment.receive(3), QByteArray("\x02\x41\x03"));
    run("*Send Com Data*COM2*PLAY*");
    EXPECT_EQ(equipment.receive(4), "PLAY");
    // The port is the digit at the end of the field, whatever comes before it.
    run("*Send Com Data*Com 2*&H 00 41*");
    EXPECT_EQ(equipment.receive(2), QByteArray("\x00\x41", 2));
    // A bare digit also names the port, and bytes from 80 to FF reach the equipment as sent.
    run("*Send Com Data*2*&H 80 FF*");
    EXPECT_EQ(equipment.receive(2), QByteArray("\x80\xFF"));
    EXPECT_EQ(errorLogText(), "");

    run("*Close COM Port*COM2*");
    EXPECT_FALSE(station.remotes().serial().isOpen(2));
}

TEST_F(SerialRemotesTest, ReceivedBytesFillTheBufferUntilTheRunnersTick)
{
    run("*Initialize COM Port*COM2*19200*");
    // Received bytes are stored as Windows-1252 text, so the buffer's length in characters equals
    // the byte count, 4 here.
    equipment.send(QByteArray("\x02GO\x80", 4));
    ASSERT_TRUE(waitUntil([&] { return received(2).size() == 4; }));
    EXPECT_EQ(received(2), decodeWindows1252(QByteArray("\x02GO\x80", 4)));
    EXPECT_EQ(received(1), "");
    equipment.send("!");
    ASSERT_TRUE(waitUntil([&] { return received(2).size() == 5; }));
    // One runner tick empties the buffer, including the byte that arrived after the first check.
    station.macroRunner().Macro_run_timer_Timer();
    EXPECT_EQ(received(2), "");
}

TEST_F(SerialRemotesTest, WaitForComDataComparesWhatArrivedSinceTheLastTick)
{
    run("*Initialize COM Port*COM2*9600*");
    // Each case feeds the arrived bytes, waits until the buffer holds exactly that many
    // characters, then runs one wait command. '<Delete>' means the wait is over; '<Do Not Delete>'
    // means it stays. An empty buffer ends none of the four named comparisons. A lower-case
    // 'equals' also works, and the expected data may be given as &H hex bytes.
    const struct {
        QByteArray arrived;
        QString comparison;
        QString expected;
        QString result;
    } cases[] = {
        {"", "Equals", "GO", "<Do Not Delete>"},
        {"GO", "Equals", "GO", "<Delete>"},
        {"GO", "equals", "&H 47 4F", "<Delete>"},
        {"GO!", "Equals", "GO", "<Do Not Delete>"},
        {"", "Not Equals", "GO", "<Do Not Delete>"},
        {"GO", "Not Equals", "GO", "<Do Not Delete>"},
        {"STOP", "Not Equals", "GO", "<Delete>"},
        {"", "Is Contained In Data", "GO", "<Do Not Delete>"},
        {QByteArray("\x02GO\x03"), "Is Contained In Data", "&H 47 4F 03", "<Delete>"},
        {"STOP", "Is Contained In Data", "GO", "<Do Not Delete>"},
        {"", "Is Not Contained In Data", "GO", "<Do Not Delete>"},
        {"xGOx", "Is Not Contained In Data", "GO", "<Do Not Delete>"},
        {"STOP", "Is Not Contained In Data", "GO", "<Delete>"},
        // Any other comparison ends the wait at once.
        {"", "Matches", "GO", "<Delete>"},
    };
    for (const auto& c : cases) {
        equipment.send(c.arrived);
        // For an empty case the size condition holds at once, since the buffer was cleared after
        // the previous case.
        ASSERT_TRUE(waitUntil([&] { return received(2).size() == c.arrived.size(); }));
        EXPECT_EQ(run("*Wait for com data*COM2*" + c.comparison + "*" + c.expected + "*"), c.result)
            << c.arrived.toStdString() << " " << c.comparison.toStdString() << " " << c.expected.toStdString();
        // Clearing between cases keeps each comparison to its own bytes.
        station.comData().clear();
    }
}

TEST_F(SerialRemotesTest, MacroWaitsForAReplyAndAnswers)
{
    // The macro opens COM2, waits for a single 06 byte, then answers with three bytes. Its lines
    // are separated by CRLF.
    dir.write("talk.mac", "*Initialize COM Port*COM2*9600*\r\n*Wait for com data*COM2*Equals*&H 06*\r\n"
                          "*Send Com Data*COM2*&H 02 41 03*\r\n");
    MacroRunner& runner = station.macroRunner();
    runner.load_macro_to_run(dir.file("talk.mac"));
    runner.Macro_run_timer_Timer();  // opens the port
    runner.Macro_run_timer_Timer();  // nothing arrived: waits
    runner.Macro_run_timer_Timer();
    // After two idle ticks the wait line is still among the runner's lines, so the macro has not
    // moved past it.
    EXPECT_TRUE(runner.lines().contains("*Wait for com data*COM2*Equals*&H 06*"));
    equipment.send("\x06");
    ASSERT_TRUE(waitUntil([&] { return !received(2).isEmpty(); }));
    runner.Macro_run_timer_Timer();  // the reply is in: the wait ends
    runner.Macro_run_timer_Timer();  // the answer goes out
    EXPECT_EQ(equipment.receive(3), QByteArray("\x02\x41\x03"));
    EXPECT_EQ(errorLogText(), "");
}

TEST_F(SerialRemotesTest, ModemDialsAndHangsUp)
{
    // The number field is trimmed: 'ATD', the seven digits and CRLF make up the 12 bytes awaited.
    run("*Modem Dial*COM2*9600* 5551234 *");
    EXPECT_EQ(equipment.receive(12), "ATD5551234\r\n");
    EXPECT_TRUE(station.remotes().serial().modemIsOpen());
    // Hang-up sends ATH and CRLF, 5 bytes.
    run("*Modem Hangup*COM2*9600*");
    EXPECT_EQ(equipment.receive(5), "ATH\r\n");
    EXPECT_EQ(errorLogText(), "");
}

TEST_F(SerialRemotesTest, PortFaultsAreLoggedAndNothingStops)
{
    // A port that does not exist.
    run("*Initialize COM Port*COM3*9600*");
    EXPECT_FALSE(station.remotes().serial().isOpen(3));
    EXPECT_TRUE(errorLogText().contains("Function Run_Macro_command Can't open")) << errorLogText().toStdString();
    // A port in use: COM2 holds the terminal, COM1 is pointed at it too.
    station.settings().edit([&](PlayerSettingsValues& v) { v.comPortDevices[0] = equipment.path(); });
    run("*Initialize COM Port*COM2*9600*");
    ASSERT_TRUE(station.remotes().serial().isOpen(2));
    run("*Initialize COM Port*COM1*9600*");
    EXPECT_FALSE(station.remotes().serial().isOpen(1));
    // So far two opens have failed: COM3's missing device and COM1's busy one.
    EXPECT_EQ(errorLogText().count("Can't open"), 2);
    // Writing to a closed port, and to a port beyond the five.
    run("*Send Com Data*COM4*PLAY*");
    EXPECT_TRUE(errorLogText().contains("Operation valid only when the port is open"));
    run("*Send Com Data*COM7*PLAY*");
    EXPECT_TRUE(errorLogText().contains("Invalid port number 7"));
    // No digit, or 0: nothing at all.
    const QString before = errorLogText();
    run("*Send Com Data*COM*PLAY*");
    run("*Send Com Data*COM0*PLAY*");
    EXPECT_EQ(errorLogText(), before);
    // A speed the port cannot take is reported; the port still opens.
    run("*Initialize COM Port*COM2*fast*");
    // The speed field is joined with ',n,8,1' into the settings text that the error quotes.
    EXPECT_TRUE(errorLogText().contains("Invalid property value fast,n,8,1"));
    EXPECT_TRUE(station.remotes().serial().isOpen(2));
    // The open port still works after all of it.
    run("*Send Com Data*COM2*OK*");
    EXPECT_EQ(equipment.receive(2), "OK");
}
