#include "common/private_runtime_directory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zarvo;

namespace {

// A shared folder standing in for /tmp, with XDG_RUNTIME_DIR unset for the test and
// put back after it.
class PrivateRuntimeDirectoryTest : public ::testing::Test
{
protected:
    PrivateRuntimeDirectoryTest() : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), before_(qgetenv("XDG_RUNTIME_DIR"))
    {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~PrivateRuntimeDirectoryTest() override
    {
        if (had_)
            qputenv("XDG_RUNTIME_DIR", before_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    static QString usualIn(const QString& base) { return base + QStringLiteral("/zarvo-runtime-%1").arg(::getuid()); }
    QString usual() const { return usualIn(shared.path()); }

    static struct stat statOf(const QString& path)
    {
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info;
    }

    // The directory is the user's own, a real directory, and closed to everyone else.
    static void expectPrivate(const QString& path)
    {
        const struct stat info = statOf(path);
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << path.toStdString();
        EXPECT_EQ(info.st_uid, ::getuid());
        EXPECT_EQ(info.st_mode & 07777, mode_t(0700)) << path.toStdString();
    }

    QTemporaryDir shared;

private:
    bool had_;
    QByteArray before_;
};

TEST_F(PrivateRuntimeDirectoryTest, WithoutOneAPrivateDirectoryIsMadeOrTakenAndNamed)
{
    const QString made = preparePrivateRuntimeDirectory(shared.path());
    EXPECT_EQ(made, usual());
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), made);
    expectPrivate(made);

    // The next start takes the same one, closing it again if it was opened up.
    ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), 0755), 0);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(preparePrivateRuntimeDirectory(shared.path()), made);
    expectPrivate(made);
}

TEST_F(PrivateRuntimeDirectoryTest, OneTheSessionNamesIsLeftAsItIs)
{
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(preparePrivateRuntimeDirectory(shared.path()), "/run/user/4242");
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), "/run/user/4242");
    EXPECT_TRUE(QDir(shared.path()).isEmpty());
}

// What someone else put at the usual name is neither used nor changed: a fresh
// directory of the user's own is made beside it.
TEST_F(PrivateRuntimeDirectoryTest, WhatOthersPutAtTheNameIsLeftAloneForAFreshDirectory)
{
    QTemporaryDir elsewhere;
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
    enum class Squatter { LinkToADirectory, PlainFile, AnotherUsersDirectory };
    for (Squatter squatter : {Squatter::LinkToADirectory, Squatter::PlainFile, Squatter::AnotherUsersDirectory}) {
        SCOPED_TRACE(int(squatter));
        const QString base = shared.path() + QStringLiteral("/case%1").arg(int(squatter));
        ASSERT_TRUE(QDir().mkdir(base));
        const QString taken = usualIn(base);
        qunsetenv("XDG_RUNTIME_DIR");
        switch (squatter) {
        case Squatter::LinkToADirectory:
            ASSERT_TRUE(QFile::link(elsewhere.path(), taken));
            break;
        case Squatter::PlainFile: {
            QFile file(taken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            break;
        }
        case Squatter::AnotherUsersDirectory:
            ASSERT_TRUE(QDir().mkdir(taken));
            if (::chown(QFile::encodeName(taken).constData(), 65534, 65534) != 0)
                continue; // only the superuser can give a directory away
            break;
        }
        const struct stat squatterBefore = statOf(taken);

        const QString made = preparePrivateRuntimeDirectory(base);
        ASSERT_FALSE(made.isEmpty());
        EXPECT_TRUE(made.startsWith(taken + QLatin1Char('-'))) << made.toStdString();
        expectPrivate(made);
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), made);
        const struct stat squatterAfter = statOf(taken);
        EXPECT_EQ(squatterAfter.st_mode, squatterBefore.st_mode);
        EXPECT_EQ(squatterAfter.st_uid, squatterBefore.st_uid);
        EXPECT_EQ(statOf(elsewhere.path()).st_mode & 07777, mode_t(0755)) << "the link's target was not touched";
    }
}

} // namespace
