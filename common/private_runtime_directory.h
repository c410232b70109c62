#pragma once

#include <QString>

#include <sys/types.h>

namespace zarvo {

// Qt keeps its sockets and locks in the per-user runtime directory that the login
// session names in XDG_RUNTIME_DIR. A station started by a service, over ssh or in a
// container has none, and Qt then complains on every start. Without one, a private
// directory "zarvo-runtime-<uid>" under `base` (mode 0700, owned by the user) is made
// or taken and named in XDG_RUNTIME_DIR, before the application object exists.
//
// A name under a shared folder can be taken by someone else first: a directory there
// that is a link, is not a directory or belongs to another user is left alone and a
// fresh directory with a random name is made instead. Returns the directory now named
// in XDG_RUNTIME_DIR, or an empty text when none could be made (Qt then uses its own).
QString preparePrivateRuntimeDirectory(const QString& base = QStringLiteral("/tmp"));

// The same for a given user: what the programs call, with the test's own user and folder.
QString preparePrivateRuntimeDirectory(const QString& base, uid_t user);

} // namespace zarvo
