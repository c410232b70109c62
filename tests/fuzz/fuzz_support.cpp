#include "fuzz_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace zarvo::fuzz {

QString scratchDirectory()
{
    // In memory where the machine has it: a fuzzer writes thousands of inputs a second.
    static const QString parent = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                      : QDir::tempPath();
    static QTemporaryDir directory(parent + QStringLiteral("/zarvo_fuzz_XXXXXX"));
    if (!directory.isValid())
        std::abort();  // nothing can be fuzzed without a place for the inputs
    return directory.path() + QLatin1Char('/');
}

QString writeScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchDirectory() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size)
{
    return writeScratchFile(name, QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
}

const ErrorLog& scratchErrorLog()
{
    static const ErrorLog log(scratchDirectory() + QStringLiteral("Errors Encountered.txt"),
                              [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0)); });
    // Each input starts a fresh log: a log grown over thousands of inputs would make
    // every later line slow to add.
    QFile::remove(log.filePath());
    return log;
}

} // namespace zarvo::fuzz
