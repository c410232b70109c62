/*
 * Tests exercise the parallel-port keypad and the port macros of ParallelRemotes in three setups:
 * a simulated port driver, the ppdev driver reading a fake dev and proc tree, and a whole Station.
 * The keypad fixture hands a SimulatedParallelPorts to the remotes, keeps a raw pointer to it and
 * calls findPorts. Each test then sets LPT1's data lines and calls system_control_timer_Timer once
 * per tick, while a callback collects the commands the keypad sends. held() builds the active-low
 * byte for one pressed key. Other tests check setPort and pulseMatches on the registers, a fault
 * logged only once, and the Set Port and Wait for Pulse commands routed through MacroInterpreter.
 */
#include "player/macros/parallel_remotes.h"

#include "common/error_log.h"
#include "common/windows1252.h"
#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "player/macros/ppdev_parallel_ports.h"
#include "player/macros/remote_ports.h"
#include "player/macros/simulated_parallel_ports.h"
#include "player/models/player_settings.h"
#include "player/models/reading_state.h"
#include "player/players/players.h"
#include "player/catalogue/catalogue_service.h"
#include "temp_station.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Keypad lines of LPT1's data register, active low.
constexpr std::uint8_t kRow0 = 0x01, kRow1 = 0x02, kRow2 = 0x04;
// Row lines sit in the low bits and column lines in the high nibble, so a key is one row bit
// together with one column bit.
constexpr std::uint8_t kCol4 = 0x10, kCol5 = 0x20, kCol6 = 0x40, kCol7 = 0x80;

// Every line reads high except the pressed row and column, for example held(kRow0, kCol5) = 0xFF ^
// 0x21 = 0xDE.
std::uint8_t held(std::uint8_t row, std::uint8_t column)
{
    return std::uint8_t(0xFF ^ (row | column));
}

class KeypadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.edit([](PlayerSettingsValues& v) { v.Remotes_on_off = true; });
        auto driver = std::make_unique<SimulatedParallelPorts>();
        // The pointer is taken before the move and stays valid as long as remotes owns the driver.
        ports = driver.get();
        remotes.useDriver(std::move(driver));
        // findPorts runs after useDriver, so port discovery goes through the simulated driver.
        remotes.findPorts();
    }
    // Holds the lines for `ticks` keypad ticks.
    void hold(std::uint8_t lines, int ticks)
    {
        ports->setDataLines(1, lines);
        for (int n = 0; n < ticks; ++n)
            remotes.system_control_timer_Timer();
    }
    // The log is written in Windows-1252 and is decoded before any comparison.
    QString errorLogText() const { return decodeWindows1252(dir.read(QStringLiteral("Errors Encountered.txt"))); }

    TempStation dir;
    // A fixed clock keeps the log's timestamps fixed.
    ErrorLog log{dir.file(QStringLiteral("Errors Encountered.txt")), [] { return QDateTime(QDate(2024, 6, 1), QTime(9, 0)); }};
    PlayerSettings settings;
    ReadingState readings;
    QStringList commands;
    // log, settings, readings and commands are declared above remotes, so they are built before it
    // receives them at construction.
    ParallelRemotes remotes{{log, settings, readings, [this](const QString& command) { commands.append(command); }}};
    SimulatedParallelPorts* ports = nullptr;
};

} // namespace

TEST_F(KeypadTest, StartUpFindsThePortsAndMakesLpt1DataLinesInputs)
{
    // LPT1 to LPT3 sit at the usual PC base addresses, and a missing LPT4 reads as 0.
    EXPECT_EQ(remotes.lptport(1), 0x378);
    EXPECT_EQ(remotes.lptport(2), 0x278);
    EXPECT_EQ(remotes.lptport(3), 0x3BC);
    EXPECT_EQ(remotes.lptport(4), 0);
    // Control value 32 is bit 5, which on a PC parallel port turns the data lines into inputs.
    // LPT2 keeps 0, so its lines stay outputs.
    EXPECT_EQ(ports->control(1), 32);
    EXPECT_EQ(ports->control(2), 0);
    EXPECT_EQ(remotes.system_control_timer().interval(), 150);
}

TEST_F(KeypadTest, EveryKeyActsOnItsOwnCommandOnceOrEveryTick)
{
    const struct {
        std::uint8_t row, column;
        const char* command;
        bool onRelease;
    } keys[] = {
        {kRow0, kCol4, "*Play*Player 1*", true},
        {kRow0, kCol5, "*Pause*Player 1*", false},
        {kRow0, kCol6, "*Stop*Player 1*", false},
        {kRow0, kCol7, "*Next Track*Player 1*", false},
        {kRow1, kCol4, "*Program*Player 1*", true},
        {kRow1, kCol5, "*Clear Program*Player 1*", false},
        {kRow1, kCol6, "*Category>*", false},
        {kRow1, kCol7, "*Category<*", false},
        {kRow2, kCol4, "*Track>*", false},
        {kRow2, kCol5, "*Track<*", false},
        {kRow2, kCol6, "*Break*Player 1*", true},
        {kRow2, kCol7, nullptr, false},
    };
    // Each key is held for three ticks and released for two, so a key that repeats sends three
    // commands and a key that waits for release sends one.
    for (const auto& key : keys) {
        commands.clear();
        hold(held(key.row, key.column), 3);
        const QStringList whileHeld = commands;
        hold(0xFF, 2);
        const QStringList expected(key.command ? QString::fromLatin1(key.command) : QString());
        // Row 2 column 7 is bound to nothing, so it must send nothing either while held or after
        // release.
        if (!key.command) {
            EXPECT_TRUE(commands.isEmpty()) << commands.join(' ').toStdString();
        } else if (key.onRelease) {
            EXPECT_TRUE(whileHeld.isEmpty()) << key.command;
            EXPECT_EQ(commands, expected) << key.command;
        } else {
            EXPECT_EQ(commands, (QStringList{expected[0], expected[0], expected[0]})) << key.command;
        }
    }
    // After every key is released, the readings are back to their defaults and nothing was logged.
    EXPECT_EQ(readings, ReadingState{});
    EXPECT_EQ(errorLogText(), "");
}

TEST_F(KeypadTest, HoldingPauseForASecondPressesItAboutSevenTimesPlayOnceOnRelease)
{
    // A second of 150 ms ticks.
    const int ticksInASecond = (1000 + ParallelRemotes::kKeypadIntervalMs - 1) / ParallelRemotes::kKeypadIntervalMs;
    hold(held(kRow0, kCol5), ticksInASecond);
    EXPECT_EQ(commands.count("*Pause*Player 1*"), 7);
    hold(0xFF, 1);
    commands.clear();

    hold(held(kRow0, kCol4), ticksInASecond);
    EXPECT_TRUE(commands.isEmpty());
    // While Play is held, Last_reading_play records it, and the command waits until release resets
    // the reading to 0.
    EXPECT_EQ(readings.Last_reading_play, 1);
    hold(0xFF, ticksInASecond);
    EXPECT_EQ(commands, QStringList{"*Play*Player 1*"});
    EXPECT_EQ(readings.Last_reading_play, 0);

    // Two keys of one row at once: Play waits for its release, Stop acts on every tick.
    commands.clear();
    // Both column bits are low on row 0. Stop fires on each of the two held ticks, and Play fires
    // on the released tick that follows.
    hold(std::uint8_t(0xFF ^ (kRow0 | kCol4 | kCol6)), 2);
    hold(0xFF, 1);
    EXPECT_EQ(commands, (QStringList{"*Stop*Player 1*", "*Stop*Player 1*", "*Play*Player 1*"}));
}

TEST_F(KeypadTest, RemotesOffStopsTheKeypadButLpt1IsStillShown)
{
    settings.edit([](PlayerSettingsValues& v) { v.Remotes_on_off = false; });
    // With remotes off, ticks still read LPT1 and emit its value, first 0xDE, then held(kRow0,
    // kCol4) = 0xEE, then 0xFF.
    QSignalSpy shown(&remotes, &ParallelRemotes::lpt1_portChanged);
    hold(held(kRow0, kCol5), 3);
    hold(held(kRow0, kCol4), 1);
    hold(0xFF, 1);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(readings, ReadingState{});
    EXPECT_EQ(remotes.lpt1_port(), 0xFF);
    ASSERT_GE(shown.count(), 3);
    EXPECT_EQ(shown.at(0).at(0).toInt(), held(kRow0, kCol5));
    EXPECT_EQ(shown.at(1).at(0).toInt(), held(kRow0, kCol4));
    // "set Port" had made the lines outputs: every tick makes them inputs again.
    ports->Outport(0x378 + 2, 0);
    ports->Outport(0x378, 0x12);
    hold(0x34, 1);
    EXPECT_EQ(ports->control(1), 32);
    EXPECT_EQ(remotes.lpt1_port(), 0x34);
}

TEST_F(KeypadTest, SetPortAndPulseWorkOnTheRegisters)
{
    // LPT2: its data lines are outputs, so the data register reads the latch.
    ports->Outport(0x278, 0x0F);
    // The first eight symbols map to data bits 0 to 7. (T) toggles a bit and (X) leaves it, so
    // 0x0F becomes 0x0E.
    remotes.setPort(2, "(T)(X)(X)(X)(X)(X)(X)(X)");
    EXPECT_EQ(ports->dataLatch(2), 0x0E);
    EXPECT_EQ(ports->control(2), 0x00);
    // Bit 0 toggles back to 0x0F, and the ninth symbol sets control bit 0.
    remotes.setPort(2, "(T)(X)(X)(X)(X)(X)(X)(X)(1)(X)(X)(X)");
    EXPECT_EQ(ports->dataLatch(2), 0x0F);
    EXPECT_EQ(ports->control(2), 0x01);
    // Status bits 4 to 7 and control bits 0 to 3 each get their half of the second byte.
    ports->setStatusLines(2, 0x5F);
    // Symbol 10 sets control bit 1, giving 0x03. Symbol 16 toggles status bit 7: of 0x5F's upper
    // half only bits 4 and 6 are set, so the result is 0xD0.
    remotes.setPort(2, "(X)(X)(X)(X)(X)(X)(X)(X)(X)(1)(X)(X)(X)(X)(X)(T)");
    EXPECT_EQ(ports->status(2), 0xD0);
    EXPECT_EQ(ports->control(2), 0x03);

    // LPT1 reads the lines the outside world drives: 00000101.
    ports->setDataLines(1, 0x05);
    // 0x05 has bits 0 and 2 set and bit 1 clear, which matches (1)(0)(1). Pattern (1)(1) fails on
    // bit 1.
    EXPECT_EQ(remotes.pulseMatches(1, "(1)(0)(1)(X)(X)(X)(X)(X)"), true);
    EXPECT_EQ(remotes.pulseMatches(1, "(1)(1)(X)(X)(X)(X)(X)(X)"), false);
    // Control bit 5 is not among the twelve symbols; bit 0 of it is clear.
    EXPECT_EQ(remotes.pulseMatches(1, "(1)(0)(1)(X)(X)(X)(X)(X)(0)(X)(X)(X)"), true);
    EXPECT_EQ(remotes.pulseMatches(1, "(1)(0)(1)(X)(X)(X)(X)(X)(1)(X)(X)(X)"), false);
    ports->setStatusLines(1, 0x80);
    // Status 0x80 has only bit 7 set, and bit 7 is the sixteenth symbol.
    EXPECT_EQ(remotes.pulseMatches(1, "(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(1)"), true);
}

TEST(PpdevPortsTest, AddressesComeFromTheSystemAndAFaultIsLoggedOnce)
{
    TempStation dir;
    dir.write("dev/parport0", "");
    // Only the first number in base-addr is taken as the address, so 888 (0x378) becomes LPT1.
    dir.write("proc/parport0/base-addr", "888\t1912\n");
    dir.write("dev/parport2", "");
    ErrorLog log{dir.file(QStringLiteral("Errors Encountered.txt")), [] { return QDateTime(QDate(2024, 6, 1), QTime(9, 0)); }};
    PlayerSettings settings;
    settings.edit([](PlayerSettingsValues& v) { v.Remotes_on_off = true; });
    ReadingState readings;
    ParallelRemotes remotes{{log, settings, readings, {}}};
    remotes.useDriver(std::make_unique<PpdevParallelPorts>(dir.file("dev"), dir.file("proc")));
    // A plain file is no port: the start-up's write to LPT1 fails for the caller's trap.
    EXPECT_ANY_THROW(remotes.findPorts());
    EXPECT_EQ(remotes.lptport(1), 888);
    EXPECT_EQ(remotes.lptport(2), 0);
    // parport2 exists but has no base-addr entry, and LPT3 still gets 0x3BC. LPT2 has no device,
    // so it stays 0.
    EXPECT_EQ(remotes.lptport(3), 0x3BC);
    // A port with no address cannot be read, so pulseMatches gives nullopt instead of a match
    // result.
    EXPECT_EQ(remotes.pulseMatches(2, "(1)"), std::nullopt);

    remotes.system_control_timer_Timer();
    remotes.system_control_timer_Timer();
    const QString text = decodeWindows1252(dir.read(QStringLiteral("Errors Encountered.txt")));
    // Both ticks fail to claim the port, but the fault is written only once.
    EXPECT_EQ(text.count("Sub system_control_timer_Timer() Can't claim"), 1) << text.toStdString();
}

TEST(PpdevPortsTest, AMachineWithoutPortsHasNone)
{
    TempStation dir;
    PpdevParallelPorts ports(dir.file("dev"), dir.file("proc"));
    for (int lpt = 1; lpt <= 3; ++lpt)
        EXPECT_EQ(ports.GetLPTPortAddress(lpt), 0);
}

TEST(StationParallelPortsTest, SimulatedPortsAreFoundAtStartUpAndServeTheCommands)
{
    TempStation dir;
    dir.write("player.ini", "SIMULATED_LPT_PORTS=TRUE\r\nREMOTES_ON_OFF=TRUE\r\n");
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    QSignalSpy catalogueIn(&station.catalogue(), &CatalogueService::loadFinished);
    station.Form_Load();
    // The load may finish inside Form_Load, so the count is checked before the test waits for the
    // signal.
    ASSERT_TRUE(catalogueIn.count() > 0 || catalogueIn.wait(5000));
    ParallelRemotes& parallel = station.remotes().parallel();
    SimulatedParallelPorts* ports = parallel.simulatedPorts();
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(parallel.lptport(1), 0x378);
    EXPECT_EQ(ports->control(1), 32);
    EXPECT_TRUE(parallel.system_control_timer().isActive());

    MacroInterpreter& macros = station.macros();
    macros.Run_Macro_command("*set Port*LPT 3*(1)(X)(X)(X)(X)(X)(X)(1)*");
    // Symbols one and eight set bits 0 and 7, so the latch holds 0x81.
    EXPECT_EQ(ports->dataLatch(3), 0x81);
    macros.Run_Macro_command("*set Port*LPT3*(1)(1)*");  // no such port keyword
    EXPECT_EQ(ports->dataLatch(3), 0x81);
    ports->setDataLines(1, 0x05);
    // A met pulse condition returns "<Delete>" and an unmet one returns "<Do Not Delete>", and Not
    // Equals swaps the two.
    EXPECT_EQ(macros.Run_Macro_command("*Wait for Pulse*LPT 1*Equals*(1)(0)(1)(X)(X)(X)(X)(X)*"), "<Delete>");
    EXPECT_EQ(macros.Run_Macro_command("*Wait for Pulse*LPT 1*Equals*(1)(1)(X)(X)(X)(X)(X)(X)*"), "<Do Not Delete>");
    EXPECT_EQ(macros.Run_Macro_command("*Wait for Pulse*LPT 1*Not Equals*(1)(1)(X)(X)(X)(X)(X)(X)*"), "<Delete>");

    // The keypad's Break key reaches Player 1 once it is let go.
    const int rows = station.players().listLength(0);
    ports->setDataLines(1, held(kRow2, kCol6));
    parallel.system_control_timer_Timer();
    EXPECT_EQ(station.players().listLength(0), rows);
    ports->setDataLines(1, 0xFF);
    parallel.system_control_timer_Timer();
    // Break adds one row to Player 1's list, and only on the tick after release.
    EXPECT_EQ(station.players().listLength(0), rows + 1);
}

TEST(StationParallelPortsTest, WithoutPortsTheCommandsDoNothing)
{
    TempStation dir;
    dir.write("player.ini", "REMOTES_ON_OFF=TRUE\r\n");
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    station.remotes().parallel().useDriver(std::make_unique<PpdevParallelPorts>(dir.file("dev"), dir.file("proc")));
    station.Form_Load();
    EXPECT_EQ(station.remotes().parallel().lptport(1), 0);
    // When no port exists, Wait for Pulse returns an empty string, and neither command nor a tick
    // writes an error log.
    EXPECT_EQ(station.macros().Run_Macro_command("*Wait for Pulse*LPT 1*Equals*(1)*"), "");
    station.macros().Run_Macro_command("*set Port*LPT 1*(1)*");
    station.remotes().parallel().system_control_timer_Timer();
    EXPECT_FALSE(dir.exists("Errors Encountered.txt"));
}
