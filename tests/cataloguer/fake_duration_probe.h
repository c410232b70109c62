#pragma once

#include "cataloguer/duration_probe.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

// Durations by file name; no decoder opens a file it does not know.
class FakeDurationProbe final : public zarvo::cataloguer::DurationProbe
{
public:
    explicit FakeDurationProbe(QHash<QString, double> seconds) : seconds_(std::move(seconds)) {}

    std::optional<double> secondsOf(const QString& path) override
    {
        asked.append(QFileInfo(path).fileName());
        const auto known = seconds_.constFind(QFileInfo(path).fileName());
        if (known == seconds_.constEnd())
            return std::nullopt;
        return *known;
    }

    QStringList asked;

private:
    QHash<QString, double> seconds_;
};
