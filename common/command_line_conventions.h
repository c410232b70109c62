#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace zarvo {

// What a program's command line asks for before the program starts.
enum class CommandLineRequest { Run, ShowHelp, ShowVersion, Refused };

// The conventions both programs' lines share: -h/--help, -v/--version, and the
// toolkit's own options (-platform offscreen, -style ...) accepted and left for the
// application object, which reads them again from the same words. Single-dash words
// are long options, as the toolkit spells its own.
void addConventionalOptions(QCommandLineParser& parser);

// Parses `words` (without the program name) with a parser prepared by
// addConventionalOptions. `error` gets the parser's reason when the line is refused.
CommandLineRequest parseConventionally(QCommandLineParser& parser, const QStringList& words, QString* error);

// The words after the program name, as the system gave them.
QStringList commandLineWords(int argc, char** argv);

// "1.0.0": the suite's version, the same for every program in it.
QString suiteVersion();

// Answers a line that ends the program before it starts and gives its exit status:
// the help on standard output (0), "<program> <version>" (0), or the reason and a
// hint on standard error (2). `program` is the name the user typed the program by.
int answerCommandLine(CommandLineRequest request, const QString& program, const QString& helpText,
                      const QString& error);

} // namespace zarvo
