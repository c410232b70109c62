// Every "what time is it" of the player goes to the one station clock, so an
// accelerated or shifted station never mixes in the computer's own time. This scans
// the sources of player/ and common/ for direct readings of a clock.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

// Pairs the name used in reports and in the allow list with the regular expression that finds that
// reading in source stripped of comments.
struct ClockRead
{
    // Several patterns share one name: the Utc variant reports as currentDateTime and
    // high_resolution_clock as steady_clock, so a single allow entry covers both.
    const char* name;
    QRegularExpression pattern;
};

const std::vector<ClockRead>& clockReads()
{
    // Built once on first use. Word boundaries keep longer names from matching. The time pattern
    // needs nullptr, NULL or 0 as its only argument and no member access or scope just before it,
    // so track.time() and QTime time(12, 0) are skipped while std::time(nullptr) and
    // srand(time(NULL)) are caught.
    static const std::vector<ClockRead> reads = {
        {"QDateTime::currentDateTime", QRegularExpression(QStringLiteral(R"(\bcurrentDateTime(Utc)?\s*\()"))},
        {"QDateTime::currentMSecsSinceEpoch", QRegularExpression(QStringLiteral(R"(\bcurrent(M)?SecsSinceEpoch\s*\()"))},
        {"QDate::currentDate", QRegularExpression(QStringLiteral(R"(\bQDate::currentDate\s*\()"))},
        {"QTime::currentTime", QRegularExpression(QStringLiteral(R"(\bQTime::currentTime\s*\()"))},
        // Any use of the standard clocks: an alias of one reads it as Alias::now().
        {"system_clock", QRegularExpression(QStringLiteral(R"(\bsystem_clock\b)"))},
        {"steady_clock", QRegularExpression(QStringLiteral(R"(\b(steady|high_resolution)_clock\b)"))},
        {"time(nullptr)", QRegularExpression(QStringLiteral(R"((^|[^\w.>:])(std::)?time\s*\(\s*(nullptr|NULL|0)\s*\))"))},
        {"localtime", QRegularExpression(QStringLiteral(R"(\b(localtime|gmtime)(_r)?\s*\()"))},
        {"gettimeofday", QRegularExpression(QStringLiteral(R"(\b(gettimeofday|clock_gettime)\s*\()"))},
        {"QElapsedTimer", QRegularExpression(QStringLiteral(R"(\b(QElapsedTimer|QDeadlineTimer)\b)"))},
        // The computer's clock as an object: only where the clock itself lives.
        {"SystemClock", QRegularExpression(QStringLiteral(R"(\bSystemClock\b)"))},
    };
    return reads;
}

// The source without its comments, which may name a clock without reading it.
QString withoutComments(const QString& source)
{
    // Replaces each line comment and each block comment with a blank. The lazy .*? ends a block at
    // its first closing mark, and DotMatchesEverythingOption lets a block span lines.
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // replace works in place, hence the non-const copy of the const argument.
    QString code = source;
    return code.replace(comments, QStringLiteral(" "));
}

// Gives the set of reading names found at least once, so a file that reads one clock many times
// reports it once.
std::set<std::string> clockReadsIn(const QString& source)
{
    const QString code = withoutComments(source);
    std::set<std::string> found;
    for (const ClockRead& read : clockReads()) {
        // match searches the whole text for any occurrence; it is not anchored.
        if (read.pattern.match(code).hasMatch())
            found.insert(read.name);
    }
    return found;
}

// The places allowed to read a clock directly, each with its reason.
struct Allowed
{
    const char* file;  // relative to the source tree
    // Must equal a ClockRead name exactly, since the check compares the strings.
    const char* read;
    // Shown only when an entry is no longer used.
    const char* reason;
};

// A file appears once for each kind of reading it is allowed, so clock.h has two entries.
const Allowed kAllowed[] = {
    {"common/clock.h", "QDateTime::currentDateTime", "SystemClock: the one reading of the computer's clock"},
    {"common/clock.h", "SystemClock", "where SystemClock is defined"},
    {"common/accelerated_clock.cpp", "steady_clock", "the accelerated clock's own counter of real time"},
    {"common/error_log.cpp", "SystemClock",
     "a log given no stamp source (none in the player) stamps its lines with the computer's clock"},
    {"player/services/time_check.cpp", "QDateTime::currentMSecsSinceEpoch",
     "the time check measures the computer's own clock against time servers, whatever the station's clock"},
    {"player/services/high_resolution_counter.h", "steady_clock",
     "the time check's counter: real time between a server's answer and its use"},
    {"player/automation/auto_program.cpp", "steady_clock", "seeds the random draw; no time is taken from it"},
    {"player/ui/catalogue/find_song_window.cpp", "QElapsedTimer",
     "paces the search's progress bar for the operator's eyes, not the station's day"},
};

} // namespace

TEST(StationTimeSources, TheScanSeesEveryKindOfDirectClockReading)
{
    // Each snippet is paired with the exact set of names it must give; an empty set means nothing
    // may be found.
    const struct {
        const char* code;
        std::set<std::string> reads;
    } cases[] = {
        {"const QDateTime now = QDateTime::currentDateTime();", {"QDateTime::currentDateTime"}},
        {"auto utc = QDateTime::currentDateTimeUtc();", {"QDateTime::currentDateTime"}},
        {"qint64 ms = QDateTime::currentMSecsSinceEpoch();", {"QDateTime::currentMSecsSinceEpoch"}},
        {"if (QDate::currentDate() != day)", {"QDate::currentDate"}},
        {"QTime::currentTime().hour()", {"QTime::currentTime"}},
        {"auto t = std::chrono::system_clock::now();", {"system_clock"}},
        {"auto t = std::chrono::steady_clock::now();", {"steady_clock"}},
        {"using Counter = std::chrono::high_resolution_clock; Counter::now();", {"steady_clock"}},
        {"std::time_t t = std::time(nullptr);", {"time(nullptr)"}},
        {"srand(time(NULL));", {"time(nullptr)"}},
        {"localtime_r(&t, &parts);", {"localtime"}},
        {"clock_gettime(CLOCK_REALTIME, &ts);", {"gettimeofday"}},
        {"QElapsedTimer timer; timer.start();", {"QElapsedTimer"}},
        {"SystemClock clock;", {"SystemClock"}},
        // Comments, members and names that only look alike are no readings.
        {"// QDateTime::currentDateTime() would skip the station clock", {}},
        {"/* steady_clock::now() */ int x = 1;", {}},
        {"const QDateTime now = services_.stationTime();", {}},
        {"double t = track.time(); settings.time( ); QTime time() const;", {}},
        {"QTime time(12, 0);", {}},
    };
    // clockReadsIn strips comments as well, so the comment cases test withoutComments together
    // with the patterns.
    for (const auto& c : cases)
        EXPECT_EQ(clockReadsIn(QString::fromLatin1(c.code)), c.reads) << c.code;
}

TEST(StationTimeSources, OnlyTheClockItselfAndTheGivenExceptionsReadTheComputersTime)
{
    // The root of the source tree, given as a macro at compile time; kAllowed paths are relative
    // to it.
    const QDir root(QStringLiteral(ZARVO_TEST_SOURCE_DIR));
    QStringList unexpected;
    std::set<std::pair<std::string, std::string>> used;
    // Only these two folders are scanned, including their subfolders, and only .cpp and .h files.
    for (const char* folder : {"player", "common"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            // Compared verbatim with the kAllowed file entries, which are written with forward
            // slashes from the root.
            const std::string relative = root.relativeFilePath(path).toStdString();
            for (const std::string& read : clockReadsIn(QString::fromUtf8(file.readAll()))) {
                bool allowed = false;
                // The loop does not stop at the first match, so every matching entry is marked as
                // used.
                for (const Allowed& a : kAllowed) {
                    if (relative == a.file && read == a.read) {
                        allowed = true;
                        used.insert({a.file, a.read});
                    }
                }
                // Every reading that is not allowed is gathered, so one run lists them all.
                if (!allowed)
                    unexpected << QString::fromStdString(relative + ": " + read);
            }
        }
    }
    // Comparing with an empty list prints every offender at once.
    EXPECT_EQ(unexpected, QStringList{}) << "ask the station clock instead (Station::stationTime, the injected Clock)";
    // An exception nothing needs any more goes from the list.
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(used.count({a.file, a.read})) << a.file << " no longer reads " << a.read << " (" << a.reason << ")";
}
