/*
 * Keeps one JavaScript engine and the object tree that scripts drive, and runs code in it under a
 * time limit. Init_commands_to_Script_control builds a fresh engine. Its globals are Get_var, a
 * frozen object of live read-only values plus run_file, and one ScriptControl for each name or
 * array element, each given the behaviour resolve finds. addCode evaluates code, arms a
 * ScriptWatchdog only for the outermost call, and passes any error or interruption to showError.
 * The controls and the program-values object are children of objects_.
 */
#include "player/macros/script_host.h"

#include "common/error_log.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "player/macros/script_object_names.h"
#include "player/macros/script_program_values.h"
#include "player/macros/script_watchdog.h"
#include "player/models/error_list_model.h"

#include <QJSEngine>
#include <QJSValue>

namespace zarvo {
namespace {

// Get_var: one read-only property per program value, and run_file.
const QString kGetVarBuilder = QStringLiteral(
    "(function (source, names) {"
    "  var values = {};"
    "  names.forEach(function (name) {"
    "    Object.defineProperty(values, name, { get: function () { return source.value(name); }, enumerable: true });"
    "  });"
    "  values.run_file = function (path) { source.run_file(path); };"
    "  return Object.freeze(values);"
    "})");

QJSValue wrap(QJSEngine& engine, QObject* object)
{
    // With C++ ownership the engine's garbage collector does not delete the object; objects_ owns
    // it as its parent.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return engine.newQObject(object);
}

} // namespace

ScriptHost::ScriptHost(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
}

ScriptHost::~ScriptHost()
{
    // The engine goes before the objects it wraps.
    engine_.reset();
    objects_.reset();
}

QJSEngine& ScriptHost::engine()
{
    // The engine is made on first use, so code can be added before the object model is registered;
    // such an engine lacks Get_var and the controls.
    if (!engine_)
        engine_ = std::make_unique<QJSEngine>();
    return *engine_;
}

void ScriptHost::Init_commands_to_Script_control()
{
    // The old engine goes first, while the old objects it wraps still exist; those are destroyed
    // when objects_ is replaced on the next line.
    engine_.reset();
    objects_ = std::make_unique<QObject>();
    QJSEngine& js = engine();
    QJSValue global = js.globalObject();

    auto* values = new ScriptProgramValues([this](const QString& name) { return programValue(name); }, [this](const QString& path) { run_file(path); },
                                           objects_.get());
    QJSValue names = js.newArray(uint(scriptProgramValueNames().size()));
    for (int n = 0; n < scriptProgramValueNames().size(); ++n)
        names.setProperty(quint32(n), scriptProgramValueNames()[n]);
    // Each property getter calls values.value(name) on every read, so a script sees the current
    // value; the object is frozen, so its properties cannot be reassigned or added.
    global.setProperty(QStringLiteral("Get_var"), js.evaluate(kGetVarBuilder).call({wrap(js, values), names}));

    const auto control = [this](const QString& name, int index) {
        return new ScriptControl(name, index, resolve(name, index), objects_.get());
    };
    for (const ScriptObjectName& entry : scriptObjectNames()) {
        const QString name = QString::fromLatin1(entry.name);
        // An arraySize of 0 means one control with index -1; otherwise the global is a JS array of
        // that many controls, indexed from 0.
        if (entry.arraySize == 0) {
            global.setProperty(name, wrap(js, control(name, -1)));
            continue;
        }
        QJSValue array = js.newArray(uint(entry.arraySize));
        for (int index = 0; index < entry.arraySize; ++index)
            array.setProperty(quint32(index), wrap(js, control(name, index)));
        global.setProperty(name, array);
    }
}

QVariant ScriptHost::programValue(const QString& name) const
{
    // Window providers are asked first, in the order they were added, and the first that answers
    // wins; only then is the station's programValue asked.
    for (const ValueProvider& provider : windowValues_) {
        if (std::optional<QVariant> value = provider(name))
            return *value;
    }
    return services_.programValue ? services_.programValue(name) : QVariant();
}

ScriptControlBehaviour ScriptHost::resolve(const QString& name, int index) const
{
    ScriptControlBehaviour behaviour = services_.control ? services_.control(name, index) : ScriptControlBehaviour{};
    // The station's control callback is asked first; window providers only fill a behaviour it
    // leaves empty, in the order they were added.
    for (auto provider = windowControls_.begin(); behaviour.empty() && provider != windowControls_.end(); ++provider)
        behaviour = (*provider)(name, index);
    return behaviour;
}

void ScriptHost::addWindowControls(ControlProvider provider)
{
    windowControls_.push_back(std::move(provider));
    if (!objects_)
        return;
    // Only controls that are still empty are resolved again, so a behaviour already set by the
    // station or by an earlier window is kept.
    for (ScriptControl* object : objects_->findChildren<ScriptControl*>(Qt::FindDirectChildrenOnly)) {
        if (object->behaviour().empty())
            object->setBehaviour(resolve(object->name(), object->index()));
    }
}

ScriptControl* ScriptHost::controlObject(const QString& name, int index) const
{
    if (!objects_)
        return nullptr;
    for (ScriptControl* object : objects_->findChildren<ScriptControl*>(Qt::FindDirectChildrenOnly)) {
        if (object->name() == name && object->index() == index)
            return object;
    }
    return nullptr;
}

int ScriptHost::timeoutMs() const
{
    const double seconds = services_.timeoutSeconds ? services_.timeoutSeconds() : 0;
    // Zero, a negative number, or a day or more falls back to the default: 2.5 gives 2500 ms, and
    // 0 gives 10000 ms.
    return int((seconds > 0 && seconds < 86400 ? seconds : kDefaultTimeoutSeconds) * 1000);
}

bool ScriptHost::addCode(const QString& code)
{
    QJSEngine& js = engine();
    ++depth_;
    // A script that runs another (Get_var.run_file) stays under the first one's watch.
    std::unique_ptr<ScriptWatchdog> watchdog;
    // depth_ counts nested addCode calls; a run_file made from a script comes back in here at
    // depth 2 and gets no watchdog of its own.
    if (depth_ == 1)
        watchdog = std::make_unique<ScriptWatchdog>(js, std::chrono::milliseconds(timeoutMs()));
    const QJSValue result = js.evaluate(code);
    bool interrupted = false;
    if (watchdog) {
        interrupted = watchdog->fired();
        // The watchdog is destroyed, which joins its thread, before the interrupt flag is cleared,
        // so a late firing cannot leave the engine interrupted for the next script.
        watchdog.reset();
        js.setInterrupted(false);
    }
    --depth_;
    if (interrupted) {
        showError(code, result.property(QStringLiteral("lineNumber")).toInt(),
                  QStringLiteral("Script interrupted after %1 seconds").arg(timeoutMs() / 1000.0));
        return false;
    }
    if (!result.isError())
        return true;
    showError(code, result.property(QStringLiteral("lineNumber")).toInt(), result.toString());
    return false;
}

void ScriptHost::showError(const QString& code, int line, const QString& description)
{
    const QStringList lines = splitTextLines(code);
    const QString failing = line >= 1 && line <= lines.size() ? lines[line - 1] : code;
    lastError_ = failing + QStringLiteral("\r\n") + QStringLiteral("Error: ") + description;
    services_.errorLog.Error_handle_all_modules(kErrorRoutine, failing + QStringLiteral(" Error: ") + description, 0);
    if (services_.errors)
        services_.errors->addError(lastError_);
    emit scriptError(lastError_);
}

void ScriptHost::run_file(const QString& path)
{
    if (path.trimmed().endsWith(QLatin1String(".vbs"), Qt::CaseInsensitive)) {
        showError(path, 0, kVbsRefused);
        return;
    }
    const std::optional<QStringList> lines = readTextLines(resolvePathCaseInsensitive(path));
    if (!lines)
        throw RoutineError(QStringLiteral("File not found ") + path, RoutineError::FileNotFound);
    addCode(lines->join(QStringLiteral("\r\n")));
}

} // namespace zarvo
