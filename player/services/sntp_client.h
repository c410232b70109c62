#pragma once

#include "player/services/high_resolution_counter.h"

#include <QDnsLookup>
#include <QHostAddress>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QUdpSocket>

#include <cstdint>
#include <functional>

namespace zarvo {

// One time-protocol client: asks one server for its time and reports it together
// with the counter reading at which that time applied. A server that does not answer,
// a name that does not resolve and a malformed or stale answer report nothing.
class SntpClient : public QObject
{
    Q_OBJECT
public:
    // `wallMsecs`: the computer's clock, milliseconds since 1970 (UTC).
    SntpClient(HighResolutionCounter counter, std::function<qint64()> wallMsecs, QObject* parent = nullptr);

    void setServerName(const QString& name) { serverName_ = name.trimmed(); }
    const QString& serverName() const { return serverName_; }
    void setPort(quint16 port) { port_ = port; }

    // Starts a query; an answer to an earlier one is no longer taken.
    void query();

signals:
    // The server's time (milliseconds since 1970, UTC) at the counter reading given.
    void timeReceived(double serverMsecs, qint64 counterReading);

private:
    void send(const QHostAddress& address, int query);
    void lookedUp(QDnsLookup* lookup, int query);
    void readAnswers();

    HighResolutionCounter counter_;
    std::function<qint64()> wallMsecs_;
    QString serverName_;
    quint16 port_;
    QUdpSocket socket_;
    QPointer<QDnsLookup> lookup_;
    QHostAddress server_;
    int query_ = 0;
    std::uint64_t sentTimestamp_ = 0;
    bool awaiting_ = false;
};

} // namespace zarvo
