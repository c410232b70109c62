#pragma once

#include "routine_error.h"

#include <QString>

namespace zarvo {

// The error a routine raises when a file cannot be written: "Path not found" (76)
// when its folder is missing, else "Path/File access error" (75), with the path and
// the reason in the description.
RoutineError fileWriteError(const QString& path, const QString& reason);

} // namespace zarvo
