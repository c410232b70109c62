#pragma once

#include "common/error_log.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every harness shares: the readers take paths, so each input is written to a
// file in one scratch folder that lives as long as the process.
namespace zarvo::fuzz {

// The scratch folder, with a trailing "/".
QString scratchDirectory();

// Writes the input to `name` inside the scratch folder (sub-folders are made) and
// returns the full path.
QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size);
QString writeScratchFile(const QString& name, const QByteArray& bytes);

// An error log in the scratch folder, emptied on every call (once per input); its
// lines are never read, only written.
const ErrorLog& scratchErrorLog();

} // namespace zarvo::fuzz
