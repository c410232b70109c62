#pragma once

#include "player/macros/script_control.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QJSEngine;

namespace zarvo {

class ErrorListModel;
class ErrorLog;

// The script host (VBscriptobject, "Zarvo VB Script"): a JavaScript engine holding
// the object model of the program. Code added to it runs its top-level statements at
// once and stays loaded, so later scripts see what earlier ones defined, until the
// engine is reset. Scripts run on the window thread; one that is still running after
// SCRIPT_TIMEOUT_SECONDS is interrupted. A script error never raises a box: it is
// shown as the failing text, a line break, "Error: " and the description in the
// script window, the error list and the error log, and the engine stays usable.
class ScriptHost : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutSeconds = 10;
    static inline const QString kErrorRoutine = QStringLiteral("Sub Script_control_Error()");
    static inline const QString kWindowCaption = QStringLiteral("Zarvo VB Script");

    struct Services
    {
        const ErrorLog& errorLog;
        ErrorListModel* errors = nullptr;  // Errors_list
        // SCRIPT_TIMEOUT_SECONDS; anything but a positive number is the default.
        std::function<double()> timeoutSeconds;
        // Get_var's values by name.
        std::function<QVariant(const QString& name)> programValue;
        // What each control (an element of an array has its index, others -1) does.
        std::function<ScriptControlBehaviour(const QString& name, int index)> control;
    };

    explicit ScriptHost(Services services, QObject* parent = nullptr);
    ~ScriptHost() override;

    // Resets the engine and registers Get_var and every control object.
    void Init_commands_to_Script_control();
    // Adds the file's lines, joined by CR LF, to the engine. A file that cannot be
    // read raises RoutineError for the caller to report; script errors are shown.
    void run_file(const QString& path);
    // Adds code to the engine: false when it raised an error (which is shown).
    bool addCode(const QString& code);
    // The script window's "Exe": its text goes to the engine.
    void Exe(const QString& code) { addCode(code); }

    QJSEngine& engine();
    // The last error as shown, empty when none was.
    const QString& lastError() const { return lastError_; }

signals:
    // A script error as the script window shows it.
    void scriptError(const QString& shown);

private:
    void showError(const QString& code, int line, const QString& description);
    int timeoutMs() const;

    Services services_;
    std::unique_ptr<QObject> objects_;
    std::unique_ptr<QJSEngine> engine_;
    int depth_ = 0;
    QString lastError_;
};

} // namespace zarvo
