/*
 * Runs each program in kPrograms with help, version and unusable command lines, with no display to
 * reach, and checks exit status, both output streams and their wording. Every test goes through
 * ask, which builds that environment, hands it to runProgram and decodes both captured streams. A
 * new program needs only a row in kPrograms with the phrases its help must mention.
 */
#include "program_run.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Runs a program the way a terminal without any window system would: if it needed
// one before answering, it would fail to start.
struct Answer
{
    int exitCode;
    QString out;
    QString err;
};

Answer ask(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forcing the X11 platform while removing both display variables leaves the toolkit nothing to
    // connect to, so a program that built its GUI before answering would fail rather than fall
    // back to another platform.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const ProgramRun run = runProgram(program, arguments, QDir::tempPath(), env);
    return {run.exitCode, QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(run.err)};
}

struct Program
{
    QString name;
    QString path;
    // Phrases the help text must contain verbatim, placeholders included: renaming one in a
    // program's usage breaks the check.
    QStringList helpMentions;
};

const Program kPrograms[] = {
    {QStringLiteral("ZarvoPlayer"), QStringLiteral(ZARVO_PLAYER_PROGRAM),
     {"--station <DIR>", "--audio <BACKEND>", "[PROGRAM_FILE]", "--help", "--version"}},
    {QStringLiteral("Cataloguer"), QStringLiteral(CATALOGUER_PROGRAM),
     {"--station <DIR>", "[/AUTORUN]", "--help", "--version"}},
};

TEST(CommandLineConventions, HelpAndVersionAnswerWithoutAWindowSystem)
{
    for (const Program& program : kPrograms) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE((program.name + " " + help).toStdString());
            const Answer answer = ask(program.path, {help});
            EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
            EXPECT_TRUE(answer.out.startsWith("Usage: ")) << answer.out.toStdString();
            for (const QString& mention : program.helpMentions)
                EXPECT_TRUE(answer.out.contains(mention)) << mention.toStdString() << "\n" << answer.out.toStdString();
            // The toolkit's own options are accepted but not advertised.
            EXPECT_FALSE(answer.out.contains("platform")) << answer.out.toStdString();
            // Help goes only to standard output, so any line on standard error, even a toolkit
            // warning, fails here.
            EXPECT_EQ(answer.err, "");
        }
        for (const char* version : {"--version", "-v"}) {
            SCOPED_TRACE((program.name + " " + version).toStdString());
            const Answer answer = ask(program.path, {version});
            EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
            // Exact match: name, a space, the build's version text and a single newline, with
            // nothing before or after.
            EXPECT_EQ(answer.out, program.name + " " ZARVO_VERSION_TEXT "\n");
        }
        // Help wins over the rest of a usable line, including the toolkit's options.
        const Answer withOthers = ask(program.path, {"-platform", "offscreen", "--station", "/", "--help"});
        EXPECT_EQ(withOthers.exitCode, 0) << withOthers.err.toStdString();
        EXPECT_TRUE(withOthers.out.startsWith("Usage: "));
    }
}

TEST(CommandLineConventions, UnusableLinesEndWithStatusTwoAndSayWhy)
{
    // Each case gives a fragment of the message, not the whole line. The last shows an unknown
    // option still ending with status two even after --help.
    const struct
    {
        QStringList words;
        const char* says;
    } cases[] = {
        {{"--colour", "red"}, "Unknown option 'colour'"},
        {{"-x"}, "Unknown option 'x'"},
        {{"--station"}, "Missing value after '--station'"},
        {{"--help", "--colour"}, "Unknown option 'colour'"},
    };
    for (const Program& program : kPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE((program.name + " " + c.words.join(' ')).toStdString());
            const Answer answer = ask(program.path, c.words);
            // A usage error that printed help instead would fail the empty-output check below.
            EXPECT_EQ(answer.exitCode, 2);
            EXPECT_EQ(answer.out, "");
            EXPECT_TRUE(answer.err.startsWith(program.name + ": ")) << answer.err.toStdString();
            EXPECT_TRUE(answer.err.contains(c.says)) << answer.err.toStdString();
            EXPECT_TRUE(answer.err.contains("Try '" + program.name + " --help'")) << answer.err.toStdString();
        }
    }
}

} // namespace
