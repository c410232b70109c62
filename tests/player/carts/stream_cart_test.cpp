// A stream cart over the real decks: the cart connects to a loopback HTTP server the
// test runs, and what the server sends is heard in the file backend's output.
#include "../players/tone_files.h"

#include "temp_station.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/file_backend.h"
#include "player/players/audio_deck_engine.h"
#include "player/players/cart_players.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Answers every request with one WAV file, as a radio server answers with its stream.
class OneFileServer
{
public:
    // Each new connection gets a readyRead handler that gathers bytes until the blank line ending
    // the headers. It then counts the request, sends an HTTP/1.0 200 reply with the body's
    // Content-Length and the body, and disconnects. Each socket deletes itself once disconnected.
    explicit OneFileServer(QByteArray body) : body_(std::move(body))
    {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/x-wav\r\nContent-Length: "
                                  + QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Listens on loopback on a free port, which address() reads back through serverPort().
        server_.listen(QHostAddress::LocalHost);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/live.wav").arg(server_.serverPort()); }
    // Counts the requests whose headers have fully arrived, which the tests compare with the
    // number of connections the cart made.
    int requests = 0;

private:
    QTcpServer server_;
    QByteArray body_;
    QByteArray request_;
};

// Processes events until the deadline passes or done() returns true, whichever comes first.
void pump(int milliseconds, const std::function<bool()>& done = [] { return false; })
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired() && !done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(StreamCart, PlaysWhatALoopbackServerSends)
{
    TempStation station;
    // The server's body is a one-second 660 Hz tone sampled at 44100 Hz.
    OneFileServer server(toneWav(660, 1.0, 0.5, 44100));
    auto output = std::make_unique<aurivo::AudioOutput>(std::make_unique<aurivo::FileBackend>(station.path() + "out"));
    const QString heardFile = static_cast<aurivo::FileBackend&>(output->backend()).outputFile(0);
    auto engine = std::make_unique<AudioDeckEngine>(output.get());
    CartPlayers carts(*engine);

    // Giving the cart an address hands back the same address.
    EXPECT_EQ(carts.Cart_player_filename(3, server.address()), server.address());
    EXPECT_EQ(carts.Cart_player_duration(3), 0) << "a stream has no length, and measuring it connects to nothing";
    // 200 ms of events without pressing play must reach the server with no request.
    pump(200);
    EXPECT_EQ(server.requests, 0) << "a stream connects when it is played";
    carts.Cart_player_play(3);
    // Waits up to 5 s for the stream's end to stop the cart.
    pump(5000, [&] { return carts.Cart_player_playstate(3) == CartPlayers::Stopped; });
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(carts.Cart_player_playstate(3), CartPlayers::Stopped) << "the end of the stream ends the cart";

    // The engine and output are destroyed before their WAV file is read.
    engine.reset();
    output.reset();
    int rate = 0;
    const std::vector<float> heard = readWavLeft(heardFile, &rate);
    ASSERT_GT(rate, 0);
    // The whole second of the tone, resampled from 44.1 kHz to the device's rate.
    const size_t window = size_t(rate / 50);
    double loudSeconds = 0;
    for (size_t i = 0; i + window <= heard.size(); i += window)
        if (toneLevel(heard, i, window, 660, rate) > 0.3)
            loudSeconds += double(window) / rate;
    EXPECT_NEAR(loudSeconds, 1.0, 0.05);
}

TEST(StreamCart, AnAddressNobodyAnswersEndsTheCartWithoutWaitingOnTheWindow)
{
    TempStation station;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/live").arg(closed.serverPort());
    // Closing the listener frees a port known to refuse connections.
    closed.close();  // the port now refuses connections
    auto output = std::make_unique<aurivo::AudioOutput>(std::make_unique<aurivo::FileBackend>(station.path() + "out"));
    auto engine = std::make_unique<AudioDeckEngine>(output.get());
    CartPlayers carts(*engine);
    carts.Cart_player_filename(0, address);
    carts.Cart_player_play(0);
    // Right after play the cart reports Playing. The refused connection then has to stop it within
    // 5 s.
    EXPECT_EQ(carts.Cart_player_playstate(0), CartPlayers::Playing);
    pump(5000, [&] { return carts.Cart_player_playstate(0) == CartPlayers::Stopped; });
    EXPECT_EQ(carts.Cart_player_playstate(0), CartPlayers::Stopped);
}
