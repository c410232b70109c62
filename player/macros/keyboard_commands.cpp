/*
 * Turns key presses into macro commands. Key_pressed builds the key's token and runs every command
 * line in the settings whose line starts with that token. When the settings list is empty, it
 * falls back to the default mapping. Errors during this are trapped under the routine's name. A
 * key-preview flag is kept, and keyPreviewChanged is emitted only when the flag really changes.
 */
#include "player/macros/keyboard_commands.h"

#include "common/routine_error.h"
#include "player/models/player_settings.h"
#include "player/macros/key_token.h"

namespace zarvo {

KeyboardCommands::KeyboardCommands(const ErrorLog& errorLog, const PlayerSettings& settings, CommandRunner run,
                                   QObject* parent)
    : QObject(parent), errorLog_(errorLog), settings_(settings), run_(std::move(run))
{
}

const QList<QPair<QString, QString>>& KeyboardCommands::defaultMapping()
{
    static const QList<QPair<QString, QString>> mapping = {
        {QStringLiteral("< >*"), QStringLiteral("*Play*Player 1*")},
        {QStringLiteral("< ><SHIFT>*"), QStringLiteral("*Play*Player 2*")},
        {QStringLiteral("<P>*"), QStringLiteral("*Pause*Player 1*")},
        {QStringLiteral("<P><SHIFT>*"), QStringLiteral("*Pause*Player 2*")},
        {QStringLiteral("<S>*"), QStringLiteral("*Stop*Player 1*")},
        {QStringLiteral("<S><SHIFT>*"), QStringLiteral("*Stop*Player 2*")},
        {QStringLiteral("<N>*"), QStringLiteral("*Next Track*Player 1*")},
        {QStringLiteral("<N><SHIFT>*"), QStringLiteral("*Next Track*Player 2*")},
        {QStringLiteral("<Q>*"), QStringLiteral("*Program*Player 1*")},
        {QStringLiteral("<Q><SHIFT>*"), QStringLiteral("*Program*Player 2*")},
        {QStringLiteral("<B>*"), QStringLiteral("*Break*Player 1*")},
        {QStringLiteral("<B><SHIFT>*"), QStringLiteral("*Break*Player 2*")},
        {QStringLiteral("<\u00BE>*"), QStringLiteral("*Track>*")},
        {QStringLiteral("<\u00BC>*"), QStringLiteral("*Track<*")},
        {QStringLiteral("<\u00BE><SHIFT>*"), QStringLiteral("*Category>*")},
        {QStringLiteral("<\u00BC><SHIFT>*"), QStringLiteral("*Category<*")},
    };
    return mapping;
}

void KeyboardCommands::Key_pressed(int keyCode, int shift)
{
    trapErrors(errorLog_, QStringLiteral("Function Key_pressed"), [&] {
        const QString token = keyToken(keyCode, shift);
        const QStringList& lines = settings_.values().Keyboard_command_list;
        if (lines.isEmpty()) {
            // In the default mapping a key must equal the token exactly, and each matching entry
            // runs in list order.
            for (const auto& [key, command] : defaultMapping())
                if (key == token)
                    run_(command);
            return;
        }
        // A copy: a command may change the list (a settings reload) while the loop runs.
        const QStringList snapshot = lines;
        for (const QString& line : snapshot)
            if (line.startsWith(token))
                run_(line.mid(token.size() - 1));
    });
}

void KeyboardCommands::disable_keyboard()
{
    // Leaving early when the flag is already false means repeated calls emit nothing.
    if (!keyPreview_)
        return;
    keyPreview_ = false;
    emit keyPreviewChanged(false);
}

void KeyboardCommands::enable_keyboard()
{
    // As in disable_keyboard, the signal fires only on a real change from false to true.
    if (keyPreview_)
        return;
    keyPreview_ = true;
    emit keyPreviewChanged(true);
}

} // namespace zarvo
