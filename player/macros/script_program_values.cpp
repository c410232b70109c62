/*
 * Answers Get_var's property reads with the value callback, and passes run_file to the runner
 * given at construction.
 */
#include "player/macros/script_program_values.h"

#include <QJSEngine>

#include <exception>

namespace zarvo {

ScriptProgramValues::ScriptProgramValues(std::function<QVariant(const QString&)> value,
                                         std::function<void(const QString&)> runFile, QObject* parent)
    : QObject(parent), value_(std::move(value)), runFile_(std::move(runFile))
{
}

QVariant ScriptProgramValues::value(const QString& name) const
{
    return value_ ? value_(name) : QVariant();
}

void ScriptProgramValues::run_file(const QString& path)
{
    // A std::exception from the runner is rethrown into the calling script as a script error; when
    // no engine owns this object, it is dropped.
    try {
        if (runFile_)
            runFile_(path);
    } catch (const std::exception& e) {
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QString::fromStdString(e.what()));
    }
}

} // namespace zarvo
