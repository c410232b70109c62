#include "player/core/startup_gate.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// What arrives before the gate opens runs when it opens, in arrival order, and is
// never dropped; what arrives after runs at once.
TEST(StartupGate, WorkWaitsInOrderUntilOpenAndRunsAtOnceAfter)
{
    StartupGate gate;
    QStringList ran;
    const StartupGate::CommandRunner run = [&](const QString& command) {
        ran << command;
        return QStringLiteral("done ") + command;
    };

    EXPECT_EQ(gate.command("*Play*Player 1*", run), QString());
    gate.whenOpen([&] {
        ran << "box";
        // Work queued from inside queued work keeps its place behind what waited.
        gate.whenOpen([&] { ran << "from box"; });
        EXPECT_EQ(gate.command("*Stop*Player 2*", run), QString());
    });
    EXPECT_EQ(gate.command("*Next Track*Player 1*", run), QString());
    EXPECT_FALSE(gate.isOpen());
    EXPECT_TRUE(ran.isEmpty());

    gate.open();
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(ran, (QStringList{"*Play*Player 1*", "box", "*Next Track*Player 1*", "from box", "*Stop*Player 2*"}));

    ran.clear();
    EXPECT_EQ(gate.command("*Pause*Player 1*", run), "done *Pause*Player 1*");
    gate.whenOpen([&] { ran << "late box"; });
    EXPECT_EQ(ran, (QStringList{"*Pause*Player 1*", "late box"}));
    gate.open();
    EXPECT_EQ(ran, (QStringList{"*Pause*Player 1*", "late box"}));
}

} // namespace
