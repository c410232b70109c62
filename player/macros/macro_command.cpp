/*
 * Splits a command string into "*"-closed fields and reads its name and keywords in capitals.
 */
#include "player/macros/macro_command.h"

namespace zarvo {

MacroCommand MacroCommand::parse(const QString& text)
{
    MacroCommand command;
    qsizetype start = 1;
    while (start <= text.size()) {
        const qsizetype star = text.indexOf(QLatin1Char('*'), start);
        if (star < 0)
            break;
        // The check runs only when another "*" is found, so exactly twenty closed fields leave the
        // flag unset; a twenty-first sets it and is dropped.
        if (command.fields.size() == kMaximumFields) {
            command.tooManyFields = true;
            break;
        }
        command.fields.append(text.mid(start, star - start));
        start = star + 1;
    }
    return command;
}

QString MacroCommand::name() const
{
    return fields.isEmpty() ? QString() : fields.first().trimmed().toUpper();
}

QString MacroCommand::keyword(int n) const
{
    return field(n).toUpper();
}

} // namespace zarvo
