#include "player/macros/script_control.h"

#include <QJSEngine>

namespace zarvo {

ScriptControl::ScriptControl(QString name, int index, ScriptControlBehaviour behaviour, QObject* parent)
    : QObject(parent), name_(std::move(name)), index_(index), behaviour_(std::move(behaviour))
{
}

void ScriptControl::unsupported(const char* member) const
{
    if (QJSEngine* engine = qjsEngine(this))
        engine->throwError(QStringLiteral("Object doesn't support this property or method: %1.%2")
                               .arg(name_, QString::fromLatin1(member)));
}

void ScriptControl::click()
{
    if (behaviour_.click)
        behaviour_.click();
    else
        unsupported("click");
}

QVariant ScriptControl::value() const
{
    return behaviour_.value ? behaviour_.value() : QVariant();
}

void ScriptControl::setValue(const QVariant& value)
{
    if (behaviour_.setValue)
        behaviour_.setValue(value);
    else if (behaviour_.click && value.toBool())
        behaviour_.click();
    else if (!behaviour_.click)
        unsupported("Value");
}

QString ScriptControl::text() const
{
    return behaviour_.text ? behaviour_.text() : QString();
}

void ScriptControl::setText(const QString& text)
{
    if (behaviour_.setText)
        behaviour_.setText(text);
    else
        unsupported("Text");
}

bool ScriptControl::enabled() const
{
    return behaviour_.enabled ? behaviour_.enabled() : true;
}

void ScriptControl::setEnabled(bool enabled)
{
    if (behaviour_.setEnabled)
        behaviour_.setEnabled(enabled);
    else
        unsupported("Enabled");
}

int ScriptControl::listCount() const
{
    return behaviour_.items ? int(behaviour_.items().size()) : 0;
}

QString ScriptControl::List(int row) const
{
    if (!behaviour_.items)
        return {};
    const QStringList items = behaviour_.items();
    return row >= 0 && row < items.size() ? items[row] : QString();
}

void ScriptControl::AddItem(const QString& item)
{
    if (behaviour_.addItem)
        behaviour_.addItem(item);
    else
        unsupported("AddItem");
}

void ScriptControl::Clear()
{
    if (behaviour_.clear)
        behaviour_.clear();
    else
        unsupported("Clear");
}

} // namespace zarvo
