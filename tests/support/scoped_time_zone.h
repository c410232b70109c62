#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs the enclosed code in time zone `zone` (a TZ name such as "Europe/London"), so a
// test can live through a day whose clocks change; the zone before is restored after.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), before_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (had_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool had_;
    QByteArray before_;
};
