#pragma once

#include <QString>
#include <QStringList>

namespace zarvo {

// What Run_Macro_command answers; only the macro runner reads it.
namespace MacroResult {
inline const QString kDelete = QStringLiteral("<Delete>");            // a wait is over
inline const QString kDoNotDelete = QStringLiteral("<Do Not Delete>"); // a wait goes on
inline const QString kChange = QStringLiteral("<Change>");            // + the line that replaces it
inline const QString kErase = QStringLiteral("<ERASE>");              // + a name in capitals
} // namespace MacroResult

// A command string split into its fields: the first character is a delimiter that is
// never examined, and each "*" after it closes a field; text after the last "*" is
// ignored. So "*Play*Player 1*" has the fields "Play" and "Player 1".
struct MacroCommand
{
    static constexpr int kMaximumFields = 20;

    QStringList fields;       // at most kMaximumFields
    bool tooManyFields = false;

    static MacroCommand parse(const QString& text);

    int count() const { return int(fields.size()); }
    // The command name: the first field trimmed, in capitals.
    QString name() const;
    // Field n (1-based) in capitals, untrimmed, as keywords are compared.
    QString keyword(int n) const;
    QString field(int n) const { return n >= 1 && n <= count() ? fields[n - 1] : QString(); }
};

} // namespace zarvo
