#include "player/services/time_check.h"

#include "player/core/station.h"
#include "player/services/sntp_client.h"
#include "player/services/sntp_packet.h"
#include "player/services/time_servers.h"
#include "loopback_time_server.h"
#include "temp_station.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace zarvo;

namespace {

TimeCheck::Options storedIn(const QString& file)
{
    TimeCheck::Options options;
    options.store = std::make_shared<QSettings>(file, QSettings::IniFormat);
    return options;
}


TEST(TimeCheckRules, ConsensusAveragesTheDeviationsThatAgree)
{
    using D = std::array<std::optional<double>, TimeCheck::kClients>;
    const struct {
        D deviations;
        double average;
    } cases[] = {
        {{3, 4, 30}, 3.5},
        {{3, 4, 5}, 4},
        {{-20, 0, 20}, 0},
        {{3, std::nullopt, 4}, 3.5},
        {{3, std::nullopt, std::nullopt}, 0},
        {{50, 45, -2}, 47.5},
        {{0, 9.9, 19.8}, 9.9},
        {{0, 10, 20}, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TimeCheck::consensusDeviation(c.deviations), c.average);

    const struct {
        double deviation;
        quint32 colour;
    } colours[] = {{0, TimeCheck::kLightGreen},  {5, TimeCheck::kLightGreen}, {-5.1, TimeCheck::kLightOrange},
                   {10, TimeCheck::kLightOrange}, {10.1, TimeCheck::kRed},     {-30, TimeCheck::kRed}};
    for (const auto& c : colours)
        EXPECT_EQ(TimeCheck::statusColour(c.deviation), c.colour) << c.deviation;
}

TEST(TimeCheckRules, AnswersThatAreNoServerAnswerAreRefused)
{
    const QByteArray request = sntpRequest(sntpTimestampFromMsecs(1'700'000'000'000));
    const QByteArray good = sntpAnswer(request, 5, 6);
    ASSERT_TRUE(parseSntpAnswer(good));
    EXPECT_EQ(parseSntpAnswer(good)->originate, sntpTimestampFromMsecs(1'700'000'000'000));
    QByteArray clientMode = good;
    clientMode[0] = char(0x23);
    QByteArray kissOfDeath = good;
    kissOfDeath[1] = 0;
    QByteArray unsynchronised = good;
    unsynchronised[0] = char(0xE4);
    for (const QByteArray& bad : {good.left(47), clientMode, kissOfDeath, unsynchronised, sntpAnswer(request, 5, 0)})
        EXPECT_FALSE(parseSntpAnswer(bad));
    EXPECT_NEAR(msecsFromSntpTimestamp(sntpTimestampFromMsecs(1'765'000'000'123)), 1'765'000'000'123, 0.001);
}

class TimeCheckLoopback : public ::testing::Test
{
protected:
    TimeCheckLoopback()
    {
        for (auto& server : servers) {
            server = std::make_unique<LoopbackTimeServer>();
            server->nowMs = [this] { return heldMs; };
        }
        check.fillServerLists();
        for (int i = 0; i < TimeCheck::kClients; ++i)
            check.setServer_name_text(i, QStringLiteral("127.0.0.1"));
    }

    // Each client asks a server of its own: the port differs, so every client gets a
    // check of its own and the port is given per query.
    void askAll(const std::array<qint64, 3>& offsets)
    {
        for (int i = 0; i < 3; ++i) {
            servers[size_t(i)]->offsetMs = offsets[size_t(i)];
            ask(i);
        }
    }
    void ask(int client)
    {
        clientPort(client);
        QSignalSpy answered(&check, &TimeCheck::changed);
        check.set_time_UTC();
        QTRY_VERIFY_WITH_TIMEOUT(check.deviation(client).has_value() && answered.size() > 0, 5000);
    }
    void clientPort(int client)
    {
        // Only `client` asks a live server this round; the others ask a closed port.
        for (int i = 0; i < 3; ++i)
            check.setServer_name_text(i, i == client ? QStringLiteral("127.0.0.1") : QString());
        check.setServerPort(servers[size_t(client)]->port());
    }

    // The servers and the check's counter read one clock the test holds still: how
    // long a loaded machine takes to pass an answer on is no deviation of the servers.
    TimeCheck::Options heldClockOptions()
    {
        TimeCheck::Options options = storedIn(dir.file("store.ini"));
        options.counter = HighResolutionCounter{[this] { return heldMs; }, 1000};
        return options;
    }

    TempStation dir;
    qint64 heldMs = 1'765'000'000'000;
    std::array<std::unique_ptr<LoopbackTimeServer>, 3> servers;
    TimeCheck check{heldClockOptions()};
};

TEST_F(TimeCheckLoopback, DeviationsFromTheBaseTheFirstServerSet)
{
    // The first answer sets the base: its own deviation is nil.
    ask(0);
    EXPECT_NEAR(*check.deviation(0), 0, 0.5);
    // Servers 30 ms, 40 ms and 300 ms ahead of the base: 3, 4 and 30 hundredths behind.
    askAll({-30, -40, -300});
    EXPECT_NEAR(*check.deviation(0), 3, 0.5);
    EXPECT_NEAR(*check.deviation(1), 4, 0.5);
    EXPECT_NEAR(*check.deviation(2), 30, 0.5);
    EXPECT_EQ(check.Sync_status(0).colour, TimeCheck::kLightGreen);
    EXPECT_EQ(check.Sync_status(2).colour, TimeCheck::kRed);
    EXPECT_EQ(check.Sync_status(2).text, QString::number(*check.deviation(2)));
    // The two that agree average 3.5, well inside 0.4 s: the base stays, so asking
    // server 0 again reads the same.
    askAll({-30, -40, -300});
    EXPECT_NEAR(*check.deviation(0), 3, 0.5);
}

TEST_F(TimeCheckLoopback, TheBaseFollowsTheServersWhenTheyDriftOrEveryFourthTick)
{
    ask(0);
    // Two servers agree on 0.6 s ahead: above 0.4 s, the base follows at once.
    servers[0]->offsetMs = -600;
    ask(0);
    EXPECT_NEAR(*check.deviation(0), 60, 0.5);
    servers[1]->offsetMs = -600;
    ask(1);
    EXPECT_NEAR(*check.deviation(1), 60, 0.5);
    // The two agreed on 60 hundredths: the base moved to server 1's time.
    servers[0]->offsetMs = -600;
    ask(0);
    EXPECT_NEAR(*check.deviation(0), 0, 0.5);

    // A small steady deviation does not move the base ...
    servers[0]->offsetMs = -650;
    ask(0);
    EXPECT_NEAR(*check.deviation(0), 5, 0.5);
    ask(0);
    EXPECT_NEAR(*check.deviation(0), 5, 0.5);
    // ... until the fourth tick raises the reset flag: the next answer is the new base.
    for (int tick = 0; tick < 4; ++tick)
        check.set_time_Timer();
    EXPECT_TRUE(check.reset_time());
    ask(0);
    EXPECT_FALSE(check.reset_time());
    ask(0);
    EXPECT_NEAR(*check.deviation(0), 0, 0.5);
}

TEST_F(TimeCheckLoopback, ASilentServerChangesNothing)
{
    ask(0);
    const TimeCheck::Status before = check.Sync_status(0);
    servers[0]->silent = true;
    clientPort(0);
    QSignalSpy changed(&check, &TimeCheck::changed);
    check.set_time_UTC();
    QTRY_COMPARE_WITH_TIMEOUT(servers[0]->requests, 2, 5000);
    QTest::qWait(300);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(check.Sync_status(0), before);
    // A name that does not resolve asks nobody and changes nothing either.
    check.setServer_name_text(0, QStringLiteral("no-such-host.invalid"));
    QSignalSpy unchanged(&check, &TimeCheck::changed);
    check.set_time_UTC();
    QTest::qWait(300);
    EXPECT_EQ(unchanged.size(), 0);
    EXPECT_EQ(check.Sync_status(0), before);
}

TEST(TimeCheckServers, ChoiceIsStoredPerClientTypedNamesAreNot)
{
    TempStation dir;
    const TimeCheck::Options options = storedIn(dir.file("store.ini"));
    const std::shared_ptr<QSettings> store = options.store;
    {
        TimeCheck check{options};
        check.fillServerLists();
        EXPECT_EQ(timeServerList().size(), 17);
        QStringList distinct = timeServerList();
        EXPECT_EQ(distinct.removeDuplicates(), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(check.Server_name_combo(i), timeServerList());
            EXPECT_EQ(check.Server_name_text(i), timeServerList().at(i));
        }
        check.Server_name_combo_Click(1, timeServerList().at(9));
        check.setServer_name_text(2, QStringLiteral("typed.example"));
        EXPECT_EQ(check.Server_name_text(2), "typed.example");
    }
    EXPECT_EQ(store->value("Setting/server_name_text1").toString(), timeServerList().at(9));
    TimeCheck again{options};
    again.fillServerLists();
    EXPECT_EQ(again.Server_name_text(0), timeServerList().at(0));
    EXPECT_EQ(again.Server_name_text(1), timeServerList().at(9));
    EXPECT_EQ(again.Server_name_text(2), timeServerList().at(2));
}

} // namespace
