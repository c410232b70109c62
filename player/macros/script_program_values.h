#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace zarvo {

// The script side of Get_var: the program values by name and run_file. The script
// object Get_var is built over it with one read-only property per value.
class ScriptProgramValues : public QObject
{
    Q_OBJECT
public:
    ScriptProgramValues(std::function<QVariant(const QString&)> value, std::function<void(const QString&)> runFile,
                        QObject* parent = nullptr);

    Q_INVOKABLE QVariant value(const QString& name) const;
    // A file that cannot be read is a script error in the calling script.
    Q_INVOKABLE void run_file(const QString& path);

private:
    std::function<QVariant(const QString&)> value_;
    std::function<void(const QString&)> runFile_;
};

} // namespace zarvo
