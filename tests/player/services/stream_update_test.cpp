/*
 * Checks StreamUpdate against a local RecordingServer. Each test points a StreamServer at the
 * listening port through a settings getter, calls start with a query string, then pumps the Qt
 * event loop with waitFor until every accepted connection has closed. The bytes each connection
 * sent are compared with the expected request, which StreamUpdate::request also builds without a
 * socket. The getter is a lambda over a local, so a test can change the address or port between
 * start and the connection.
 */
#include "player/services/stream_update.h"

#include "common/routine_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zarvo;

namespace {

// Spins the event loop in 20 ms slices so sockets and servers get their signals, stopping once the
// condition holds or the deadline passes; the result is one last call of the condition, so a
// condition that turns true just as time runs out still counts.
template <typename Condition>
bool waitFor(Condition done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Takes every connection and keeps what each one sent until it closed.
class RecordingServer
{
public:
    RecordingServer()
    {
        // Listening on LocalHost with no port lets the system choose a free one, which port()
        // reads back.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // Several connections can be queued by the time one signal fires, so the loop drains
            // them all.
            while (QTcpSocket* peer = server_.nextPendingConnection()) {
                // The index is taken before the push so that received and finished grow together
                // and each socket's lambdas write to their own slot; capturing the index rather
                // than a reference keeps it valid when the vectors reallocate.
                const size_t index = received.size();
                received.emplace_back();
                finished.push_back(false);
                QObject::connect(peer, &QTcpSocket::readyRead, [this, peer, index] { received[index] += peer->readAll(); });
                QObject::connect(peer, &QTcpSocket::disconnected, [this, peer, index] {
                    // Reads whatever arrived after the last readyRead before marking the
                    // connection done, so a record is complete once its flag is true.
                    received[index] += peer->readAll();
                    finished[index] = true;
                    peer->deleteLater();
                });
            }
        });
    }

    QString port() const { return QString::number(server_.serverPort()); }
    // True for an empty list as well, which is why the waits also check that received is
    // non-empty.
    bool allFinished() const
    {
        for (bool f : finished)
            if (!f)
                return false;
        return true;
    }

    std::vector<QByteArray> received;
    std::vector<bool> finished;

private:
    QTcpServer server_;
};

} // namespace

TEST(StreamUpdate, SendsTheSevenLinesAndAnEmptyOneThenCloses)
{
    RecordingServer server;
    StreamServer settings{QStringLiteral("127.0.0.1"), server.port()};
    StreamUpdate update([&] { return settings; });

    ASSERT_TRUE(update.start(QStringLiteral("&title=Song&songtype=S&duration=180000")));
    ASSERT_TRUE(waitFor([&] { return !server.received.empty() && server.allFinished(); }));

    // The query is appended to the path, followed by six header lines with host and port joined by
    // a colon and a blank line that ends the request.
    const QByteArray expected = "GET /&title=Song&songtype=S&duration=180000 HTTP/2.0\r\n"
                                "Accept: text/html\r\n"
                                "Host: 127.0.0.1:" + server.port().toLatin1() + "\r\n"
                                "Connection: open \r\n"
                                "User-Agent: Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1)\r\n"
                                "Referer: \r\n"
                                "Cookie: \r\n"
                                "\r\n";
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0], expected);
    // request is static and yields the same bytes without a connection.
    EXPECT_EQ(StreamUpdate::request(QStringLiteral("&title=Song&songtype=S&duration=180000"), settings), expected);
}

TEST(StreamUpdate, ThePortIsReadByItsNumericPrefixAndTheHostLineTakesItsTextAsTyped)
{
    RecordingServer server;
    // The port text is, for example, " 54321 (stream)": the connection uses the leading number,
    // while the Host line copies the whole text unchanged after the colon.
    StreamServer settings{QStringLiteral("127.0.0.1"), " " + server.port() + " (stream)"};
    StreamUpdate update([&] { return settings; });
    ASSERT_TRUE(update.start(QStringLiteral("&x")));
    ASSERT_TRUE(waitFor([&] { return !server.received.empty() && server.allFinished(); }));
    EXPECT_TRUE(server.received[0].contains("\r\nHost: 127.0.0.1: " + server.port().toLatin1() + " (stream)\r\n"))
        << server.received[0].toStdString();
}

TEST(StreamUpdate, TwoPlaysInQuickSuccessionSendOnlyTheLatest)
{
    RecordingServer server;
    StreamServer settings{QStringLiteral("127.0.0.1"), server.port()};
    StreamUpdate update([&] { return settings; });

    ASSERT_TRUE(update.start(QStringLiteral("&title=First")));
    // The second start comes before the first connection can finish, and only its request may
    // reach the server; an earlier connection may still be accepted, so records without bytes are
    // skipped.
    ASSERT_TRUE(update.start(QStringLiteral("&title=Second")));
    ASSERT_TRUE(waitFor([&] {
        for (const QByteArray& r : server.received)
            if (!r.isEmpty())
                return server.allFinished();
        return false;
    }));
    // Give a late first request the chance to arrive.
    waitFor([] { return false; }, 300);

    // Counts only connections that carried bytes; closed ones that sent nothing show up as empty
    // entries.
    int requests = 0;
    for (const QByteArray& r : server.received) {
        if (r.isEmpty())
            continue;
        ++requests;
        EXPECT_TRUE(r.startsWith("GET /&title=Second HTTP/2.0\r\n")) << r.toStdString();
    }
    EXPECT_EQ(requests, 1);
}

TEST(StreamUpdate, AnEmptyAddressConnectsNowhereAndABadPortIsAnError)
{
    RecordingServer server;
    StreamServer settings{QString(), server.port()};
    StreamUpdate update([&] { return settings; });
    // With no address, start returns false and leaves the socket unconnected instead of throwing.
    EXPECT_FALSE(update.start(QStringLiteral("&title=x")));
    EXPECT_EQ(update.socket().state(), QAbstractSocket::UnconnectedState);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(server.received.empty());

    // None of these texts gives a number a port can take: empty, not a number, zero, above 65535,
    // negative, or a letter first. Each one makes start throw RoutineError while the socket stays
    // unconnected.
    for (const char* port : {"", "abc", "0", "70000", "-80", "x12"}) {
        settings = {QStringLiteral("127.0.0.1"), QString::fromLatin1(port)};
        EXPECT_THROW(update.start(QStringLiteral("&title=x")), RoutineError) << port;
        EXPECT_EQ(update.socket().state(), QAbstractSocket::UnconnectedState) << port;
    }
}

TEST(StreamUpdate, AnAddressChangedToHoldALineEndSendsNothing)
{
    RecordingServer server;
    StreamServer settings{QStringLiteral("127.0.0.1"), server.port()};
    StreamUpdate update([&] { return settings; });
    // start succeeds because the address was valid when read. The change lands before the
    // connection is made, so the request is built from settings read once connected; with a line
    // end in the address, the connection closes having sent nothing.
    ASSERT_TRUE(update.start(QStringLiteral("&x")));
    // Changed in the settings while the connection is being made.
    settings.address = QStringLiteral("127.0.0.1\r\nX-Evil: 1");
    ASSERT_TRUE(waitFor([&] { return !server.received.empty() && server.allFinished(); }));
    EXPECT_TRUE(server.received[0].isEmpty()) << server.received[0].toStdString();
}

TEST(StreamUpdate, AnUnreachableServerCausesNothing)
{
    quint16 closedPort = 0;
    {
        // The probe listens only to obtain a free port and closes at the end of the block, leaving
        // a port that refuses connections.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    StreamServer settings{QStringLiteral("127.0.0.1"), QString::number(closedPort)};
    StreamUpdate update([&] { return settings; });
    ASSERT_TRUE(update.start(QStringLiteral("&x")));
    // start still returns true; the failure shows only as the socket going back to the unconnected
    // state, with nothing thrown.
    EXPECT_TRUE(waitFor([&] { return update.socket().state() == QAbstractSocket::UnconnectedState; }));
}
