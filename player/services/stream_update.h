#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>

#include <functional>

namespace zarvo {

// The address and port of the streaming server, as the settings texts stand.
struct StreamServer
{
    QString address; // STREAM_ADDRESS; empty switches the update off
    QString port;    // STREAM_PORT, a decimal number
};

// The song-name stream update (socket sck): one short GET request per recorded play.
// A new play drops any connection still pending, so only the latest play's request
// reaches the server; nothing is read back and a server that cannot be reached
// causes nothing visible.
class StreamUpdate : public QObject
{
    Q_OBJECT
public:
    // `server` is asked when an update starts and again when the connection is made:
    // the Host line carries the texts as they stand then.
    explicit StreamUpdate(std::function<StreamServer()> server, QObject* parent = nullptr);

    // Starts the update for one play. Returns false without connecting when the
    // address is empty; throws RoutineError when the port text is no TCP port.
    bool start(const QString& streamData);

    // The request for `streamData`: seven lines and an empty one, CR LF each.
    static QByteArray request(const QString& streamData, const StreamServer& server);

    // The socket, for tests and diagnostics.
    const QTcpSocket& socket() const { return socket_; }

private:
    void sendRequest();
    void closeWhenSent();

    std::function<StreamServer()> server_;
    QTcpSocket socket_;
    QString streamData_;
};

} // namespace zarvo
