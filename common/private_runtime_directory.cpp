#include "common/private_runtime_directory.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zarvo {
namespace {

constexpr mode_t kPrivateMode = S_IRWXU;

// Whether the existing `path` may serve as the user's private directory; its mode is
// narrowed to the owner's alone, as Qt requires of a runtime directory.
bool usableAsOwn(const QByteArray& path, uid_t user)
{
    struct stat info {};
    // lstat: a link at the name is never followed to whatever it points at.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user)
        return false;
    if ((info.st_mode & 07777) == kPrivateMode)
        return true;
    return ::chmod(path.constData(), kPrivateMode) == 0;
}

} // namespace

QString preparePrivateRuntimeDirectory(const QString& base)
{
    return preparePrivateRuntimeDirectory(base, ::getuid());
}

QString preparePrivateRuntimeDirectory(const QString& base, uid_t user)
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QByteArray prefix = QFile::encodeName(base) + "/zarvo-runtime-" + QByteArray::number(user);
    QByteArray chosen;
    if (::mkdir(prefix.constData(), kPrivateMode) == 0 || (errno == EEXIST && usableAsOwn(prefix, user))) {
        chosen = prefix;
    } else {
        QByteArray pattern = prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data()))
            chosen = pattern;
    }
    // mkdir's mode passes through the umask; the owner's own bits are what Qt checks.
    if (chosen.isEmpty() || !usableAsOwn(chosen, user))
        return QString();
    qputenv("XDG_RUNTIME_DIR", chosen);
    return QFile::decodeName(chosen);
}

} // namespace zarvo
