#include "player/services/sntp_client.h"

#include "player/services/sntp_packet.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>

namespace zarvo {

SntpClient::SntpClient(HighResolutionCounter counter, std::function<qint64()> wallMsecs, QObject* parent)
    : QObject(parent), counter_(std::move(counter)), wallMsecs_(std::move(wallMsecs)), port_(kSntpPort)
{
    connect(&socket_, &QUdpSocket::readyRead, this, &SntpClient::readAnswers);
}

void SntpClient::query()
{
    const int query = ++query_;
    awaiting_ = false;
    if (serverName_.isEmpty())
        return;
    QHostAddress address;
    if (address.setAddress(serverName_)) {
        send(address, query);
        return;
    }
    // Names resolve in the background; a lookup still running when the next query
    // starts is dropped with its answer.
    if (lookup_)
        lookup_->deleteLater();
    auto* lookup = new QDnsLookup(QDnsLookup::A, serverName_, this);
    lookup_ = lookup;
    connect(lookup, &QDnsLookup::finished, this, [this, lookup, query] { lookedUp(lookup, query); });
    lookup->lookup();
}

void SntpClient::lookedUp(QDnsLookup* lookup, int query)
{
    lookup->deleteLater();
    if (lookup_ == lookup)
        lookup_.clear();
    if (query != query_ || lookup->error() != QDnsLookup::NoError || lookup->hostAddressRecords().isEmpty())
        return;
    send(lookup->hostAddressRecords().first().value(), query);
}

void SntpClient::send(const QHostAddress& address, int query)
{
    if (query != query_)
        return;
    server_ = address;
    // Random low bits (a few microseconds) make every request's time its own, so an
    // answer to an earlier or a forged request never passes for this one's.
    sentTimestamp_ = sntpTimestampFromMsecs(wallMsecs_()) ^ (QRandomGenerator::global()->generate() & 0xffffu);
    awaiting_ = socket_.writeDatagram(sntpRequest(sentTimestamp_), address, port_) == kSntpPacketBytes;
}

void SntpClient::readAnswers()
{
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        const qint64 arrivedAt = counter_.reading();
        const qint64 arrivedWall = wallMsecs_();
        if (!awaiting_ || !datagram.isValid() || datagram.senderPort() != port_
            || !datagram.senderAddress().isEqual(server_, QHostAddress::ConvertV4MappedToIPv4))
            continue;
        const std::optional<SntpAnswer> answer = parseSntpAnswer(datagram.data());
        // Only the answer to the request in flight counts: it echoes that request's time.
        if (!answer || answer->originate != sentTimestamp_)
            continue;
        awaiting_ = false;
        const double sent = msecsFromSntpTimestamp(sentTimestamp_);
        const double received = msecsFromSntpTimestamp(answer->receive);
        const double transmitted = msecsFromSntpTimestamp(answer->transmit);
        // The usual clock offset: half the two legs' differences, so the trip's delay cancels.
        const double offset = ((received - sent) + (transmitted - double(arrivedWall))) / 2.0;
        emit timeReceived(double(arrivedWall) + offset, arrivedAt);
    }
}

} // namespace zarvo
