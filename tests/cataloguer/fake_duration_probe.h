#pragma once

#include "cataloguer/duration_probe.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

// Durations by file name; a file it does not know cannot be opened (0 seconds).
class FakeDurationProbe final : public zarvo::cataloguer::DurationProbe
{
public:
    explicit FakeDurationProbe(QHash<QString, double> seconds) : seconds_(std::move(seconds)) {}

    double secondsOf(const QString& path) override
    {
        asked.append(QFileInfo(path).fileName());
        return seconds_.value(QFileInfo(path).fileName(), 0);
    }

    QStringList asked;

private:
    QHash<QString, double> seconds_;
};
