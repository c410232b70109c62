#pragma once

#include "aurivo/aurivo_export.h"

#include <QString>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// One name/value pair read from an audio file's metadata.
class StrmTag
{
public:
    StrmTag() = default;
    StrmTag(QString name, QString value) : name_(std::move(name)), value_(std::move(value)) {}

    QString TagName() const { return name_; }
    QString TagValue() const { return value_; }

    void SetTag(const QString& name, const QString& value)
    {
        name_ = name;
        value_ = value;
    }

private:
    QString name_;
    QString value_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
