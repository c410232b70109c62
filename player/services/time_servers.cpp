#include "player/services/time_servers.h"

namespace zarvo {

const QStringList& timeServerList()
{
    // Pool names rather than single hosts: each resolves to a server near the station
    // that is up, so the list stays good for years.
    static const QStringList servers = {
        QStringLiteral("0.pool.ntp.org"),
        QStringLiteral("1.pool.ntp.org"),
        QStringLiteral("2.pool.ntp.org"),
        QStringLiteral("3.pool.ntp.org"),
        QStringLiteral("pool.ntp.org"),
        QStringLiteral("europe.pool.ntp.org"),
        QStringLiteral("0.europe.pool.ntp.org"),
        QStringLiteral("1.europe.pool.ntp.org"),
        QStringLiteral("north-america.pool.ntp.org"),
        QStringLiteral("0.north-america.pool.ntp.org"),
        QStringLiteral("1.north-america.pool.ntp.org"),
        QStringLiteral("asia.pool.ntp.org"),
        QStringLiteral("0.asia.pool.ntp.org"),
        QStringLiteral("oceania.pool.ntp.org"),
        QStringLiteral("0.oceania.pool.ntp.org"),
        QStringLiteral("south-america.pool.ntp.org"),
        QStringLiteral("africa.pool.ntp.org"),
    };
    return servers;
}

} // namespace zarvo
