/*
 * Runs the clock check. The constructor makes three SNTP clients, each reporting its answers to
 * timeReceived with its own index, and a 30-second timer whose tick queries all three clients and
 * raises the reset flag on every fourth tick. Server names come from fillServerLists and the
 * per-user store, and each name is handed to its client just before that client queries. Each
 * answer updates that client's deviation and status box, the consensus decides whether the shared
 * time base moves, and changed() tells the display.
 */
#include "player/services/time_check.h"

#include "player/services/sntp_client.h"
#include "player/services/time_servers.h"

#include <QDateTime>

#include <cmath>

namespace zarvo {
namespace {

// Deviations closer than this (hundredths of a second) agree.
constexpr double kAgreement = 10;
// Above this average (hundredths) the base follows the servers at once.
constexpr double kRebaseLimit = 40;
// Colour bands on the size of a deviation in hundredths: above 10 is red, above 5 up to 10 is
// light orange, and 5 or less is light green.
constexpr double kRedAbove = 10;
constexpr double kOrangeAbove = 5;
// Timer ticks between forced rebases: 4 ticks of 30 s give the two-minute follow.
constexpr int kTicksPerReset = 4;

} // namespace

// Missing options are filled in before the clients are made, because each client is given
// options_.counter and options_.wallMsecs.
TimeCheck::TimeCheck(Options options, QObject* parent) : QObject(parent), options_(std::move(options))
{
    if (!options_.store)
        options_.store = std::make_shared<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kStoreApplication,
                                                     kStoreApplication);
    if (!options_.wallMsecs)
        options_.wallMsecs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    for (int i = 0; i < kClients; ++i) {
        auto& client = clients_[size_t(i)];
        // The index i is captured so that each answer is booked against the client that asked.
        client = std::make_unique<SntpClient>(options_.counter, options_.wallMsecs);
        client->setPort(options_.port);
        connect(client.get(), &SntpClient::timeReceived, this,
                [this, i](double serverMsecs, qint64 counterReading) { timeReceived(i, serverMsecs, counterReading); });
    }
    // The interval is set, but the timer is not started here; set_time() hands the timer out.
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TimeCheck::set_time_Timer);
}

TimeCheck::~TimeCheck() = default;

void TimeCheck::fillServerLists()
{
    for (int i = 0; i < kClients; ++i) {
        // Every client gets its own copy of the same server list.
        lists_[size_t(i)] = timeServerList();
        const QString stored =
            options_.store->value(kStoreSection + QLatin1Char('/') + kStoreValue + QString::number(i)).toString();
        // A stored name wins. Otherwise entry i of the list is used, so the three clients start on
        // entries 0, 1 and 2; value() would give an empty name if the list were shorter.
        names_[size_t(i)] = stored.isEmpty() ? lists_[size_t(i)].value(i) : stored;
    }
    emit changed();
}

void TimeCheck::setServer_name_text(int client, const QString& name)
{
    // Client numbers outside 0..2 are ignored.
    if (client < 0 || client >= kClients)
        return;
    names_[size_t(client)] = name;
    emit changed();
}

void TimeCheck::Server_name_combo_Click(int client, const QString& name)
{
    if (client < 0 || client >= kClients)
        return;
    names_[size_t(client)] = name;
    // The key is Setting/server_name_text<client>, the same one fillServerLists reads; sync writes
    // it out at once.
    options_.store->setValue(kStoreSection + QLatin1Char('/') + kStoreValue + QString::number(client), name);
    options_.store->sync();
    emit changed();
}

void TimeCheck::setServerPort(quint16 port)
{
    for (auto& client : clients_)
        client->setPort(port);
}

void TimeCheck::set_time_UTC()
{
    for (int i = 0; i < kClients; ++i) {
        // The name is set just before each query, so a name typed or chosen since the last tick
        // takes effect on the next query.
        clients_[size_t(i)]->setServerName(names_[size_t(i)]);
        clients_[size_t(i)]->query();
    }
}

void TimeCheck::set_time_Timer()
{
    ++ticks_;
    // The query goes out before the tick count is checked, so the flag raised on the fourth tick
    // is consumed by the next answer that timeReceived handles.
    set_time_UTC();
    if (ticks_ >= kTicksPerReset) {
        ticks_ = 0;
        resetTime_ = true;
    }
}

double TimeCheck::baseMsecsAt(qint64 counterReading) const
{
    // Base time plus the counter ticks since the start reading, turned into milliseconds. At
    // frequency 1,000,000, a reading 2,500,000 ticks after startCounter_ gives baseMsecs_ + 2500.
    return baseMsecs_ + double(counterReading - startCounter_) * 1000.0 / double(options_.counter.frequency);
}

void TimeCheck::timeReceived(int client, double serverMsecs, qint64 counterReading)
{
    // Bad client numbers and non-finite server times are dropped, and no box changes.
    if (client < 0 || client >= kClients || !std::isfinite(serverMsecs))
        return;
    const qint64 now = options_.counter.reading();
    // A zero base means unset, so the first answer becomes the base and measures 0 against itself.
    if (baseMsecs_ == 0) {
        baseMsecs_ = serverMsecs;
        startCounter_ = counterReading;
    }
    const double base = baseMsecsAt(now);
    // The server time is carried forward from its reading to now, so both sides are compared at
    // the same counter reading.
    const double server = serverMsecs + double(now - counterReading) * 1000.0 / double(options_.counter.frequency);
    // A positive value means the base runs ahead of the server. Being 123 ms ahead gives 12.3
    // hundredths, which is rounded to one decimal and shown as 12.3 in red.
    const double hundredths = (base - server) / 10.0;
    const double deviation = std::isfinite(hundredths) ? std::round(hundredths * 10.0) / 10.0 : 0.0;
    deviations_[size_t(client)] = deviation;
    // The average uses the stored deviations of all clients, including values left from earlier
    // answers.
    const double average = consensusDeviation(deviations_);
    statuses_[size_t(client)] = Status{QString::number(deviation), statusColour(deviation)};
    // The status is recorded before the rebase, so the box shows the deviation against the old
    // base; later answers are measured from this answer's time.
    if (std::fabs(average) > kRebaseLimit || resetTime_) {
        baseMsecs_ = serverMsecs;
        startCounter_ = counterReading;
        resetTime_ = false;
    }
    emit changed();
}

double TimeCheck::consensusDeviation(const std::array<std::optional<double>, kClients>& deviations)
{
    double sum = 0;
    int count = 0;
    for (int i = 0; i < kClients; ++i) {
        if (!deviations[size_t(i)])
            continue;
        bool agrees = false;
        // A deviation counts only when some other client's deviation lies strictly within 10
        // hundredths of it. For {2, 5, 40}, only 2 and 5 count and the average is 3.5; a lone
        // answer gives 0.
        for (int j = 0; j < kClients && !agrees; ++j)
            agrees = j != i && deviations[size_t(j)]
                     && std::fabs(*deviations[size_t(i)] - *deviations[size_t(j)]) < kAgreement;
        if (agrees) {
            sum += *deviations[size_t(i)];
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

quint32 TimeCheck::statusColour(double deviation)
{
    const double size = std::fabs(deviation);
    // Exact boundaries fall to the milder colour: exactly 10 is light orange, and exactly 5 is
    // light green.
    return size > kRedAbove ? kRed : size > kOrangeAbove ? kLightOrange : kLightGreen;
}

} // namespace zarvo
