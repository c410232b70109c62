#pragma once

#include "player/services/sntp_packet.h"

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>

#include <functional>

namespace zarvo {

// A time server on the loopback interface whose clock runs `offsetMs` from `nowMs`
// (the computer's clock unless a test holds one of its own). A silent one takes
// requests and never answers.
class LoopbackTimeServer
{
public:
    LoopbackTimeServer()
    {
        socket_.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&socket_, &QUdpSocket::readyRead, [this] {
            while (socket_.hasPendingDatagrams()) {
                const QNetworkDatagram request = socket_.receiveDatagram();
                ++requests;
                if (silent)
                    continue;
                const auto now = sntpTimestampFromMsecs(nowMs() + offsetMs);
                socket_.writeDatagram(sntpAnswer(request.data(), now, now), request.senderAddress(),
                                      request.senderPort());
            }
        });
    }
    quint16 port() const { return socket_.localPort(); }

    std::function<qint64()> nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    qint64 offsetMs = 0;
    bool silent = false;
    int requests = 0;

private:
    QUdpSocket socket_;
};

} // namespace zarvo
