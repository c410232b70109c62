// Datagrams arriving on the time check's socket: anything may reach it, and only a
// server's answer to the request in flight is taken.
#include "fuzz_support.h"

#include "player/services/sntp_packet.h"

#include <cmath>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<SntpAnswer> answer = parseSntpAnswer(datagram)) {
        // Every timestamp converts to a finite time, whatever the bits.
        for (std::uint64_t stamp : {answer->originate, answer->receive, answer->transmit}) {
            if (!std::isfinite(msecsFromSntpTimestamp(stamp)))
                __builtin_trap();
        }
    }
    // A responder answers whatever it was sent.
    parseSntpAnswer(sntpAnswer(datagram, 1, 2));
    return 0;
}
