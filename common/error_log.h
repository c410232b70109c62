#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace zarvo {

// The text log every routine writes its trapped errors to. Writing never fails
// loudly: an unwritable log loses the line and the program goes on.
class ErrorLog
{
public:
    // The log is started afresh before a line is added once it has reached this size.
    static constexpr qint64 kRestartSize = 1000001;

    using StampSource = std::function<QDateTime()>;

    ErrorLog(QString filePath, StampSource stamp);

    const QString& filePath() const { return filePath_; }

    // One line: "dd/mm/yyyy HH:mm:ss --> <routine> <description> <number>", the
    // number with its leading blank when not negative.
    void Error_handle_all_modules(const QString& routine, const QString& description, qint64 number) const;

    static QString formatLine(const QDateTime& stamp, const QString& routine, const QString& description, qint64 number);

private:
    QString filePath_;
    StampSource stamp_;
};

} // namespace zarvo
