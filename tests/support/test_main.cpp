#include <gtest/gtest.h>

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
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
