#pragma once

#include "common/error_log.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace zarvo {

class PlayerSettings;

// Keyboard commands: a key released in the main window fires every line of the
// keyboard list (KEYBOARD_COMMAND in the settings) that begins with the key's token,
// in list order; while the list is empty the built-in default mapping serves.
class KeyboardCommands : public QObject
{
    Q_OBJECT
public:
    using CommandRunner = std::function<QString(const QString& command)>;

    KeyboardCommands(const ErrorLog& errorLog, const PlayerSettings& settings, CommandRunner run,
                     QObject* parent = nullptr);

    // The sixteen mappings used while the keyboard list is empty: token, command.
    static const QList<QPair<QString, QString>>& defaultMapping();

    // A key release: the Windows key code and the modifier bits (1 Shift, 2 Ctrl, 4 Alt).
    void Key_pressed(int keyCode, int shift);

    // The main window's key preview, switched off while the operator types into a
    // field whose keys must not fire commands.
    bool keyPreview() const { return keyPreview_; }
    void disable_keyboard();
    void enable_keyboard();

signals:
    void keyPreviewChanged(bool on);

private:
    const ErrorLog& errorLog_;
    const PlayerSettings& settings_;
    CommandRunner run_;
    bool keyPreview_ = true;
};

} // namespace zarvo
