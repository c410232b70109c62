/*
 * Builds and reads 48-byte SNTP packets. Times are converted between milliseconds since 1970 and
 * 64-bit big-endian timestamps: whole seconds since 1900 in the high 32 bits, a binary fraction in
 * the low 32. The client side builds a request with sntpRequest and checks the server's reply with
 * parseSntpAnswer. sntpAnswer builds the server's reply, copying the request's transmit time into
 * the originate field.
 */
#include "player/services/sntp_packet.h"

#include <QtEndian>

#include <cmath>

namespace zarvo {
namespace {

// Seconds from 1 January 1900 to 1 January 1970.
constexpr qint64 kEraOffsetSeconds = 2208988800LL;
constexpr int kOriginateOffset = 24;
constexpr int kReceiveOffset = 32;
constexpr int kTransmitOffset = 40;
// The version number sits in bits 3 to 5 of the first byte, and the mode in the low three bits.
constexpr quint8 kVersion4 = 4 << 3;
constexpr quint8 kModeClient = 3;
constexpr quint8 kModeServer = 4;

std::uint64_t readTimestamp(const QByteArray& data, int offset)
{
    return qFromBigEndian<quint64>(data.constData() + offset);
}

void writeTimestamp(QByteArray& data, int offset, std::uint64_t value)
{
    qToBigEndian<quint64>(value, data.data() + offset);
}

} // namespace

std::uint64_t sntpTimestampFromMsecs(qint64 msecsSinceEpoch)
{
    const qint64 msecs = msecsSinceEpoch + kEraOffsetSeconds * 1000;
    const std::uint64_t seconds = std::uint64_t(msecs / 1000);
    // The leftover milliseconds become a fraction of 2^32. Example: 1500 ms after 1970 gives
    // 2208988801 seconds and a fraction of (500 << 32) / 1000 = 2147483648, exactly half a second.
    const std::uint64_t fraction = (std::uint64_t(msecs % 1000) << 32) / 1000;
    return (seconds << 32) | fraction;
}

double msecsFromSntpTimestamp(std::uint64_t timestamp)
{
    // The low 32 bits are divided by 2^32 to give fractional seconds, reversing the conversion
    // above.
    const double seconds = double(timestamp >> 32) + double(timestamp & 0xffffffffu) / 4294967296.0;
    return (seconds - double(kEraOffsetSeconds)) * 1000.0;
}

QByteArray sntpRequest(std::uint64_t transmit)
{
    QByteArray packet(kSntpPacketBytes, '\0');
    packet[0] = char(kVersion4 | kModeClient);
    writeTimestamp(packet, kTransmitOffset, transmit);
    return packet;
}

std::optional<SntpAnswer> parseSntpAnswer(const QByteArray& datagram)
{
    if (datagram.size() < kSntpPacketBytes)
        return std::nullopt;
    const quint8 first = quint8(datagram[0]);
    const quint8 leap = first >> 6;
    const quint8 mode = first & 0x7;
    const quint8 stratum = quint8(datagram[1]);
    // Example: a first byte of 0x24 gives leap 0, version 4 and mode 4, which passes. Leap 3 marks
    // an unsynchronised server.
    if (mode != kModeServer || leap == 3 || stratum == 0 || stratum > 15)
        return std::nullopt;
    SntpAnswer answer{readTimestamp(datagram, kOriginateOffset), readTimestamp(datagram, kReceiveOffset),
                      readTimestamp(datagram, kTransmitOffset)};
    if (answer.transmit == 0)
        return std::nullopt;
    return answer;
}

QByteArray sntpAnswer(const QByteArray& request, std::uint64_t receive, std::uint64_t transmit)
{
    QByteArray packet(kSntpPacketBytes, '\0');
    packet[0] = char(kVersion4 | kModeServer);
    packet[1] = 2;  // stratum: synchronised to a primary server
    // A short request leaves originate at zero.
    if (request.size() >= kSntpPacketBytes)
        writeTimestamp(packet, kOriginateOffset, readTimestamp(request, kTransmitOffset));
    writeTimestamp(packet, kReceiveOffset, receive);
    writeTimestamp(packet, kTransmitOffset, transmit);
    return packet;
}

} // namespace zarvo
