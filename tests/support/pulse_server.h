#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

// A private sound server with one null sink, so the system's ALSA default mixer (the
// server's plugin) is a real mixer the tests can turn. Started by the fixture, stopped
// with it; the tests' process reaches it through PULSE_SERVER.
class PulseServer
{
public:
    // Empty when the server runs; otherwise why it could not be started.
    QString start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return QStringLiteral("pulseaudio is not installed (scripts/install-deps.sh installs it)");
        if (!dir_.isValid())
            return QStringLiteral("no temporary directory for the sound server");
        socket_ = dir_.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            env.insert(QString::fromLatin1(name), dir_.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        server_ = std::make_unique<QProcess>();
        server_->setProcessEnvironment(env);
        server_->setProcessChannelMode(QProcess::MergedChannels);
        server_->start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                 QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                                 QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr"),
                                 QStringLiteral("--load=module-null-sink sink_name=zarvo_test_sink"),
                                 QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=")
                                     + socket_});
        if (!server_->waitForStarted(5000))
            return QStringLiteral("pulseaudio did not start: ") + server_->errorString();
        const QDeadlineTimer deadline(10000);
        while (!QFile::exists(socket_)) {
            if (server_->state() != QProcess::Running || deadline.hasExpired()) {
                const QString output = QString::fromLocal8Bit(server_->readAll());
                stop();
                return QStringLiteral("pulseaudio did not come up: ") + output.right(600);
            }
            QThread::msleep(50);
        }
        previous_ = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", QByteArray("unix:") + socket_.toLocal8Bit());
        // The socket exists a moment before the server answers on it.
        while (QProcess::execute(QStringLiteral("amixer"), {QStringLiteral("-q"), QStringLiteral("-D"),
                                                             QStringLiteral("default"), QStringLiteral("sget"),
                                                             QStringLiteral("Master")})
               != 0) {
            if (deadline.hasExpired()) {
                stop();
                return QStringLiteral("the ALSA default mixer does not reach the sound server "
                                      "(is libasound2-plugins installed?)");
            }
            QThread::msleep(100);
        }
        return {};
    }

    void stop()
    {
        if (server_) {
            server_->terminate();
            if (!server_->waitForFinished(5000)) {
                server_->kill();
                server_->waitForFinished(2000);
            }
            server_.reset();
            if (previous_.isNull())
                qunsetenv("PULSE_SERVER");
            else
                qputenv("PULSE_SERVER", previous_);
        }
    }

    ~PulseServer() { stop(); }

    // Runs amixer on the default mixer; true when it succeeded.
    static bool amixer(const QStringList& arguments)
    {
        return QProcess::execute(QStringLiteral("amixer"),
                                 QStringList{QStringLiteral("-q"), QStringLiteral("-D"), QStringLiteral("default")}
                                     + arguments)
            == 0;
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    QByteArray previous_;
    std::unique_ptr<QProcess> server_;
};

// A test suite that runs against the server: one server for the whole suite, and
// every test skipped, with the reason, when it could not be started.
class PulseServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server_ = new PulseServer;
        failure_ = new QString(server_->start());
    }
    static void TearDownTestSuite()
    {
        delete server_;
        delete failure_;
        server_ = nullptr;
        failure_ = nullptr;
    }
    // Call first in SetUp, then return when the test was skipped.
    void skipWithoutServer()
    {
        if (!failure_->isEmpty())
            GTEST_SKIP() << "no sound server for the ALSA mixer: " << failure_->toStdString();
    }

private:
    static inline PulseServer* server_ = nullptr;
    static inline QString* failure_ = nullptr;
};
