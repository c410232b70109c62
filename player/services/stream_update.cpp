#include "player/services/stream_update.h"

#include "common/numbers.h"
#include "common/routine_error.h"

#include <cmath>

namespace zarvo {
namespace {

// A text that would end a request line or start a new header is never sent.
bool isSingleLine(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    }
    return true;
}

// The port is read as every number of the settings is, by its numeric prefix.
quint16 portFromText(const QString& text)
{
    const double port = std::nearbyint(numericPrefix(text));
    if (!(port >= 1 && port <= 65535))
        throw RoutineError(QStringLiteral("Invalid property value (stream port \"%1\")").arg(text), 380);
    return quint16(port);
}

} // namespace

StreamUpdate::StreamUpdate(std::function<StreamServer()> server, QObject* parent)
    : QObject(parent), server_(std::move(server))
{
    connect(&socket_, &QTcpSocket::connected, this, &StreamUpdate::sendRequest);
    connect(&socket_, &QTcpSocket::bytesWritten, this, &StreamUpdate::closeWhenSent);
}

bool StreamUpdate::start(const QString& streamData)
{
    const StreamServer server = server_();
    if (server.address.isEmpty())
        return false;
    const quint16 port = portFromText(server.port);
    // Whatever is still pending belongs to an older play: drop it.
    socket_.abort();
    streamData_ = streamData;
    socket_.connectToHost(server.address, port);
    return true;
}

QByteArray StreamUpdate::request(const QString& streamData, const StreamServer& server)
{
    const QString text = QStringLiteral("GET /") + streamData + QStringLiteral(" HTTP/2.0\r\n")
        + QStringLiteral("Accept: text/html\r\n")
        + QStringLiteral("Host: ") + server.address + QLatin1Char(':') + server.port + QStringLiteral("\r\n")
        + QStringLiteral("Connection: open \r\n")
        + QStringLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1)\r\n")
        + QStringLiteral("Referer: \r\n")
        + QStringLiteral("Cookie: \r\n")
        + QStringLiteral("\r\n");
    return text.toLatin1();
}

void StreamUpdate::sendRequest()
{
    const StreamServer server = server_();
    if (!isSingleLine(streamData_) || !isSingleLine(server.address) || !isSingleLine(server.port)) {
        socket_.abort();
        return;
    }
    socket_.write(request(streamData_, server));
}

void StreamUpdate::closeWhenSent()
{
    if (socket_.bytesToWrite() == 0)
        socket_.disconnectFromHost();
}

} // namespace zarvo
