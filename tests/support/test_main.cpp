#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef ZARVO_TEST_WITH_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

void setDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// The per-user stores (QSettings' user scope, the config, data, cache and state
// folders of QStandardPaths, and what the toolkit and font libraries keep there) go
// into `root` for the whole run, so no test reads or writes the user's own. A
// location the caller chose is kept.
void keepUserFilesIn(const QString& root)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString folder = root + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        setDefault(name, QFile::encodeName(folder).constData());
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The suite's environment, set here rather than by CTest (whose discovered tests
    // keep only the first variable of a list) so that a test binary run by hand meets
    // the same machine as under CTest: no display, no sound card, no mixer. Tests
    // that want a real device or backend say so themselves.
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("AURIVO_BACKEND", "null");
    setDefault("CVMIXER_SYSTEM", "none");
    // Before the application object exists: the settings paths are fixed on first use.
    QTemporaryDir userFiles(QDir::tempPath() + QStringLiteral("/zarvo-tests-user-XXXXXX"));
    if (userFiles.isValid())
        keepUserFilesIn(userFiles.path());
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
