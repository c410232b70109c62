#include "player/macros/script_control.h"

#include <QJSEngine>

namespace zarvo {

ScriptControl::ScriptControl(QString name, int index, ScriptControlBehaviour behaviour, QObject* parent)
    : QObject(parent), name_(std::move(name)), index_(index), behaviour_(std::move(behaviour))
{
}

void ScriptControl::unsupported(const char* member) const
{
    // No error is raised when no engine owns this object, for example when it is called from C++.
    if (QJSEngine* engine = qjsEngine(this))
        engine->throwError(QStringLiteral("Object doesn't support this property or method: %1.%2")
                               .arg(name_, QString::fromLatin1(member)));
}

template <typename Result, typename Call>
Result ScriptControl::guarded(Call&& call, Result fallback) const
{
    try {
        return call();
    } catch (const std::exception& error) {
        // The script sees the control's name followed by the exception text, and the caller gets
        // the fallback.
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QStringLiteral("%1: %2").arg(name_, QString::fromUtf8(error.what())));
        return fallback;
    }
}

void ScriptControl::click()
{
    if (behaviour_.click)
        guarded([&] { behaviour_.click(); return 0; }, 0);
    else
        unsupported("click");
}

QVariant ScriptControl::value() const
{
    // Value falls back from its own value to the text, then to false for a clickable control. Only
    // a control with none of these is unsupported, and it still returns false.
    if (behaviour_.value)
        return guarded([&] { return behaviour_.value(); }, QVariant());
    // A text box's Value is its text; a command button reads false, as it is up.
    if (behaviour_.text)
        return guarded([&] { return QVariant(behaviour_.text()); }, QVariant());
    if (!behaviour_.click)
        unsupported("Value");
    return QVariant(false);
}

void ScriptControl::setValue(const QVariant& value)
{
    // A true value on a click-only control clicks it, while a false value on such a control is
    // ignored without an error.
    if (behaviour_.setValue)
        guarded([&] { behaviour_.setValue(value); return 0; }, 0);
    else if (behaviour_.click && value.toBool())
        guarded([&] { behaviour_.click(); return 0; }, 0);
    else if (!behaviour_.click)
        unsupported("Value");
}

QString ScriptControl::text() const
{
    if (behaviour_.text)
        return guarded([&] { return behaviour_.text(); }, QString());
    // Text falls back to Value converted to a string.
    if (behaviour_.value)
        return guarded([&] { return behaviour_.value().toString(); }, QString());
    unsupported("Text");
    return {};
}

void ScriptControl::setText(const QString& text)
{
    if (behaviour_.setText)
        guarded([&] { behaviour_.setText(text); return 0; }, 0);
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
        guarded([&] { behaviour_.setEnabled(enabled); return 0; }, 0);
    else
        unsupported("Enabled");
}

int ScriptControl::listCount() const
{
    // items() is called on each read, and a control without it counts 0.
    return behaviour_.items ? int(behaviour_.items().size()) : 0;
}

int ScriptControl::listIndex() const
{
    return behaviour_.listIndex ? behaviour_.listIndex() : -1;
}

void ScriptControl::setListIndex(int row)
{
    if (behaviour_.setListIndex)
        guarded([&] { behaviour_.setListIndex(row); return 0; }, 0);
    else
        unsupported("ListIndex");
}

bool ScriptControl::visible() const
{
    return behaviour_.visible ? behaviour_.visible() : true;
}

void ScriptControl::setVisible(bool visible)
{
    if (behaviour_.setVisible)
        guarded([&] { behaviour_.setVisible(visible); return 0; }, 0);
    else
        unsupported("Visible");
}

QString ScriptControl::List(int row) const
{
    if (!behaviour_.items)
        return {};
    const QStringList items = behaviour_.items();
    // A row out of range gives an empty string rather than a script error.
    return row >= 0 && row < items.size() ? items[row] : QString();
}

void ScriptControl::AddItem(const QString& item)
{
    if (behaviour_.addItem)
        guarded([&] { behaviour_.addItem(item); return 0; }, 0);
    else
        unsupported("AddItem");
}

void ScriptControl::Clear()
{
    if (behaviour_.clear)
        guarded([&] { behaviour_.clear(); return 0; }, 0);
    else
        unsupported("Clear");
}

} // namespace zarvo
