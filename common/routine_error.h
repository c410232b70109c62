#pragma once

#include <QString>

#include <exception>
#include <stdexcept>
#include <utility>

#include "error_log.h"

namespace zarvo {

// An error a routine raises for its own trap to report: the description and number
// are what the error log shows. The numbers never change, so station engineers can
// read a log line by its number alone.
class RoutineError : public std::runtime_error
{
public:
    enum Number : int {
        InvalidProcedureCall = 5,
        Overflow = 6,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        InternalError = 51,
        BadFileName = 52,
        FileNotFound = 53,
        DiskFull = 61,
        PermissionDenied = 70,
        PathNotFound = 76,
        BadFileFormat = 321,
    };

    RoutineError(const QString& description, int number)
        : std::runtime_error(description.toStdString()), number_(number)
    {
    }

    int number() const { return number_; }

private:
    int number_;
};

// Runs `work` so that any error it raises is written to `log` under `routine` and goes
// no further: the caller continues with its next step. Returns whether `work` finished.
template <typename Work>
bool trapErrors(const ErrorLog& log, const QString& routine, Work&& work) noexcept
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const RoutineError& e) {
        log.Error_handle_all_modules(routine, QString::fromStdString(e.what()), e.number());
    } catch (const std::exception& e) {
        log.Error_handle_all_modules(routine, QString::fromStdString(e.what()), RoutineError::InternalError);
    } catch (...) {
        log.Error_handle_all_modules(routine, QStringLiteral("Unknown error"), RoutineError::InternalError);
    }
    return false;
}

} // namespace zarvo
