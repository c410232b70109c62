#pragma once

#include "player/services/high_resolution_counter.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

namespace zarvo {

class SntpClient;

// The regular check of the computer's time against three public time servers. The
// first answer sets a time base that runs on the high-resolution counter; each answer
// then gives its server's deviation from that base in hundredths of a second, shown
// in a coloured status box. The base follows the servers every two minutes, or at
// once when the servers that agree drift more than 0.4 s from it. Failures of any
// kind are ignored: a server that does not answer leaves its box as it was. The check
// only shows; it never sets or steers the program clock.
class TimeCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int kClients = 3;
    static constexpr int kIntervalMs = 30000;
    // The per-user store: application "Zarvo-Player", section "Setting".
    static inline const QString kStoreApplication = QStringLiteral("Zarvo-Player");
    static inline const QString kStoreSection = QStringLiteral("Setting");
    static inline const QString kStoreValue = QStringLiteral("server_name_text");
    // Status colours (colour numbers, red in the low byte).
    static constexpr quint32 kRed = 0xFF;
    static constexpr quint32 kLightOrange = 0x80C0FF;
    static constexpr quint32 kLightGreen = 0x80FF80;

    struct Status
    {
        QString text;
        quint32 colour = 0;
        bool operator==(const Status&) const = default;
    };

    struct Options
    {
        // Where the server choice is kept; the user's store when null.
        std::shared_ptr<QSettings> store;
        HighResolutionCounter counter = HighResolutionCounter::steady();
        // The computer's clock, milliseconds since 1970 (UTC).
        std::function<qint64()> wallMsecs;
        quint16 port = 123;
    };

    explicit TimeCheck(Options options, QObject* parent = nullptr);
    ~TimeCheck() override;

    // Start-up: fills the three server lists and takes each client's stored server, or
    // entry i of its list when none is stored.
    void fillServerLists();
    const QStringList& Server_name_combo(int client) const { return lists_[size_t(client)]; }
    const QString& Server_name_text(int client) const { return names_[size_t(client)]; }
    // A name typed into the box: used by the next query, not stored.
    void setServer_name_text(int client, const QString& name);
    // A name chosen from the list: used and stored.
    void Server_name_combo_Click(int client, const QString& name);

    // The port the servers are asked on (123 unless the servers are elsewhere).
    void setServerPort(quint16 port);

    // set_time_UTC: every client asks its server.
    void set_time_UTC();
    // The timer's tick (every 30 s): asks, and every fourth tick raises the reset flag.
    void set_time_Timer();
    QTimer& set_time() { return timer_; }

    // The server check for one answer of client `client`: the server's time
    // (milliseconds since 1970, UTC) at counter reading `counterReading`.
    void timeReceived(int client, double serverMsecs, qint64 counterReading);

    std::optional<double> deviation(int client) const { return deviations_[size_t(client)]; }
    // Sync_status(i): empty until its server first answers.
    const Status& Sync_status(int client) const { return statuses_[size_t(client)]; }
    bool reset_time() const { return resetTime_; }

    // The average of the deviations that agree with another client's within 10
    // hundredths; 0 when none agree.
    static double consensusDeviation(const std::array<std::optional<double>, kClients>& deviations);
    static quint32 statusColour(double deviation);

signals:
    void changed();

private:
    double baseMsecsAt(qint64 counterReading) const;

    Options options_;
    std::array<QStringList, kClients> lists_;
    std::array<QString, kClients> names_;
    std::array<std::unique_ptr<SntpClient>, kClients> clients_;
    std::array<std::optional<double>, kClients> deviations_;
    std::array<Status, kClients> statuses_;
    // Base_time (0: unset) and Start_time.
    double baseMsecs_ = 0;
    qint64 startCounter_ = 0;
    bool resetTime_ = false;
    int ticks_ = 0;
    QTimer timer_;
};

} // namespace zarvo
