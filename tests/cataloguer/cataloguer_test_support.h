#pragma once

#include "common/error_log.h"

#include <QDateTime>

// A log for the code under test whose lines carry a fixed stamp.
inline zarvo::ErrorLog testErrorLog(const QString& path)
{
    return zarvo::ErrorLog(path, [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 0, 0)); });
}

// Lines joined with CR LF after each, as station files hold them.
inline QByteArray crlf(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}
