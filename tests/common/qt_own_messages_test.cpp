/*
 * Checks QtOwnMessageRoute. While the route is alive, it holds back warnings from categories that
 * isQtOwnMessage counts as Qt's own, unless the zarvo.qt.warning filter rule asks for them, and it
 * passes every other message to the handler installed before it. The fixture installs a capturing
 * handler first, so that handler is the one the route forwards to. Afterwards the fixture puts
 * back the earlier handler and the default filter rules.
 */
#include "common/qt_own_messages.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// A category named like one of Qt's own, standing for the platform layer's window messages.
Q_LOGGING_CATEGORY(lcQpaLike, "qt.qpa.window")
Q_LOGGING_CATEGORY(lcSuiteOwn, "zarvo.test.own")

const QStringList kEverything{"This plugin does not support propagateSizeHints()", "window warning",
                              "toolkit critical", "suite warning", "suite info"};

// What reaches the handler that was there before the route: the standard error in the
// programs, this list here.
QStringList reached;

// Keeps only the text, so tests compare the messages in the order they arrived, whatever their
// type.
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    reached.append(message);
}

class QtOwnMessagesTest : public ::testing::Test
{
protected:
    // Installing capture before any route exists makes capture the handler that a route created in
    // the test forwards to.
    QtOwnMessagesTest() : before_(qInstallMessageHandler(capture)) { reached.clear(); }
    ~QtOwnMessagesTest() override
    {
        // Empty rules undo any filter a test set, so the next test starts with the defaults.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(before_);
    }

    // One message of each kind the programs meet.
    static void sayEverything()
    {
        qWarning("This plugin does not support propagateSizeHints()");
        qCWarning(lcQpaLike, "window warning");
        qCritical("toolkit critical");
        qCWarning(lcSuiteOwn, "suite warning");
        qCInfo(lcSuiteOwn, "suite info");
    }

private:
    QtMessageHandler before_;
};

TEST_F(QtOwnMessagesTest, QtsOwnWarningsAreHiddenUnlessAskedForAndTheSuitesPassAsBefore)
{
    // Makes sure the suite's info message is enabled, so any message that goes missing was held
    // back by the route.
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.test.own.info=true"));
    {
        QtOwnMessageRoute route;
        sayEverything();
        // The warning from the default category and the qt.qpa.window warning are dropped. The
        // critical from the same default category still passes.
        EXPECT_EQ(reached, (QStringList{"toolkit critical", "suite warning", "suite info"}));

        reached.clear();
        // With zarvo.qt.warning=true, Qt's own warnings are wanted again, and all five messages
        // arrive in the order they were sent.
        QLoggingCategory::setFilterRules(QStringLiteral("zarvo.qt.warning=true\nzarvo.test.own.info=true"));
        sayEverything();
        EXPECT_EQ(reached, kEverything);
    }
    // Once the route ends, the handler before it has every message again.
    reached.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.test.own.info=true"));
    sayEverything();
    EXPECT_EQ(reached, kEverything);
}

TEST(QtOwnMessages, QtsCategoriesAndTheUnnamedOneAreQtsOwn)
{
    // The default category and a null category name both count as Qt's own.
    for (const char* own : {"default", "qt.qpa.xcb", "qt.core.qobject.connect", static_cast<const char*>(nullptr)})
        EXPECT_TRUE(isQtOwnMessage(own)) << (own ? own : "(none)");
    // Names that merely start with qt (qtc, qml) and the suite's own zarvo.qt are not Qt's.
    for (const char* suite : {"aurivo.ffmpeg", "aurivo.soundlib", "zarvo.qt", "js", "qtc", "qml"})
        EXPECT_FALSE(isQtOwnMessage(suite)) << suite;
}

} // namespace
