#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace zarvo {

// The time-protocol messages the clock check exchanges (SNTP, RFC 4330): 48 bytes,
// times as 64-bit fixed-point seconds since 1 January 1900 (UTC).
inline constexpr int kSntpPacketBytes = 48;
inline constexpr quint16 kSntpPort = 123;

// Milliseconds since 1970 (UTC) to the protocol's timestamp and back.
std::uint64_t sntpTimestampFromMsecs(qint64 msecsSinceEpoch);
double msecsFromSntpTimestamp(std::uint64_t timestamp);

// A client's request carrying `transmit` as its transmit timestamp.
QByteArray sntpRequest(std::uint64_t transmit);

// The parts of a server's answer the client needs.
struct SntpAnswer
{
    std::uint64_t originate = 0;  // the request's transmit time, echoed
    std::uint64_t receive = 0;    // when the server took the request
    std::uint64_t transmit = 0;   // when the server sent the answer
};

// Reads an answer: nullopt for anything that is no usable server answer (too short,
// not in server mode, unsynchronised or "kiss of death" stratum 0, zero transmit time).
std::optional<SntpAnswer> parseSntpAnswer(const QByteArray& datagram);

// A server's answer to `request`, with the server's clock reading `receive` and
// `transmit`: what a responder sends.
QByteArray sntpAnswer(const QByteArray& request, std::uint64_t receive, std::uint64_t transmit);

} // namespace zarvo
