#pragma once

#include "player/macros/script_control.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
    static inline const QString kVbsRefused = QStringLiteral(
        "VBScript files are not run: scripts are JavaScript. Write \".Value = True\" as \".Value = true;\", "
        "\"Call Name(x)\" as \"Name(x);\", \"Player_Play_button(0)\" as \"Player_Play_button[0]\", "
        "\"Dim x\" as \"var x;\" (see man ZarvoPlayer, SCRIPTS)");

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

    using ControlProvider = std::function<ScriptControlBehaviour(const QString& name, int index)>;

    // Resets the engine and registers Get_var and every control object.
    void Init_commands_to_Script_control();
    // A window built beside the station (the macro editor, the search window) gives
    // its controls their behaviour; a name the station already serves keeps its own.
    // Objects already registered take it at once.
    void addWindowControls(ControlProvider provider);
    // A window's own values for Get_var (the search window's place); a value it does
    // not answer comes from the station.
    using ValueProvider = std::function<std::optional<QVariant>(const QString& name)>;
    void addWindowValues(ValueProvider provider) { windowValues_.push_back(std::move(provider)); }
    // Get_var's value of that name.
    QVariant programValue(const QString& name) const;
    // The object registered under `name` (element `index` of an array, -1 for a
    // single control); null before the object model is registered.
    ScriptControl* controlObject(const QString& name, int index) const;
    // Adds the file's lines, joined by CR LF, to the engine. A file that cannot be
    // read raises RoutineError for the caller to report; script errors are shown. A
    // VBScript file (".vbs") is not run: the error shown says how its common forms
    // are written in JavaScript.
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
    ScriptControlBehaviour resolve(const QString& name, int index) const;
    int timeoutMs() const;

    Services services_;
    std::vector<ControlProvider> windowControls_;
    std::vector<ValueProvider> windowValues_;
    std::unique_ptr<QObject> objects_;
    std::unique_ptr<QJSEngine> engine_;
    int depth_ = 0;
    QString lastError_;
};

} // namespace zarvo
