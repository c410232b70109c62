/*
 * Gives every program the same command line. addConventionalOptions registers help, version and
 * the toolkit's own options, which are hidden from help. parseConventionally parses the words
 * after the program name and classifies the request. answerCommandLine prints help, the version or
 * the error and returns the exit code. The toolkit options are accepted but their values are never
 * read here.
 */
#include "command_line_conventions.h"

#include <cstdio>

namespace zarvo {
namespace {

// The options the toolkit's application objects take out of the line themselves.
// They are known here only so that a line holding them is not refused.
const char* const kToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "name", "title", "qmljsdebugger",
};
// Toolkit options that take no value.
const char* const kToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

void addConventionalOptions(QCommandLineParser& parser)
{
    // A single-dash word is read as one long option, so -platform is taken like --platform rather
    // than as a run of one-letter switches.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not the parser's own help option: it also offers a --help-all with the toolkit's
    // options, which these programs do not advertise.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")});
    parser.addVersionOption();
    for (const char* name : kToolkitOptionsWithValue) {
        // Registered as taking a value, so the word after the option is consumed with it instead
        // of being left as a stray argument.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kToolkitSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

CommandLineRequest parseConventionally(QCommandLineParser& parser, const QStringList& words, QString* error)
{
    // QCommandLineParser treats the first word as the program name, so a placeholder is put in
    // front of the real words.
    if (!parser.parse(QStringList{QStringLiteral("program")} + words)) {
        if (error)
            *error = parser.errorText();
        return CommandLineRequest::Refused;
    }
    // Help wins when both help and version are given.
    if (parser.isSet(QStringLiteral("help")))
        return CommandLineRequest::ShowHelp;
    if (parser.isSet(QStringLiteral("version")))
        return CommandLineRequest::ShowVersion;
    return CommandLineRequest::Run;
}

QStringList commandLineWords(int argc, char** argv)
{
    QStringList words;
    // argv[0] is skipped, which gives the same words parseConventionally expects.
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    return words;
}

QString suiteVersion()
{
    return QStringLiteral("%1.%2.%3").arg(ZARVO_VERSION_MAJOR).arg(ZARVO_VERSION_MINOR).arg(ZARVO_VERSION_PATCH);
}

int answerCommandLine(CommandLineRequest request, const QString& program, const QString& helpText,
                      const QString& error)
{
    // Help goes to stdout and version prints "program x.y.z", both returning 0.
    switch (request) {
    case CommandLineRequest::ShowHelp:
        std::fputs(qPrintable(helpText), stdout);
        return 0;
    case CommandLineRequest::ShowVersion:
        std::printf("%s %s\n", qPrintable(program), qPrintable(suiteVersion()));
        return 0;
    case CommandLineRequest::Refused:
    case CommandLineRequest::Run:
        break;
    }
    // Refused and Run both end here, printing error to stderr with a hint to try --help and
    // returning 2.
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(error));
    std::fprintf(stderr, "Try '%s --help' for more information.\n", qPrintable(program));
    return 2;
}

} // namespace zarvo
