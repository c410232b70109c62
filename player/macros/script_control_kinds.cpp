/*
 * Builds ScriptControlBehaviour values, each a set of callbacks over a model's getter and setter
 * that a script control reads and writes. The text kinds are layered: datePicker, timePicker and
 * ownText all go through textBox, whose setter also serves as the Value setter. Setters convert
 * and check what the script wrote, and call refuse (which throws ScriptRefusal) on a value the
 * control cannot take. A callback left unset stays empty in the behaviour.
 */
#include "player/macros/script_control_kinds.h"

#include "player/models/player_settings.h"

namespace zarvo::script_kinds {

void refuse(const QString& message)
{
    throw ScriptRefusal(message);
}

ScriptControlBehaviour button(std::function<void()> click)
{
    ScriptControlBehaviour b;
    b.click = std::move(click);
    return b;
}

ScriptControlBehaviour checkBox(std::function<bool()> get, std::function<void(bool)> set)
{
    ScriptControlBehaviour b;
    // Value reads as the integer 1 or 0, not a boolean. When set is empty no setValue is made, so
    // Value stays read-only.
    b.value = [get = std::move(get)] { return QVariant(get() ? 1 : 0); };
    if (set)
        b.setValue = [set = std::move(set)](const QVariant& value) { set(value.toBool()); };
    return b;
}

ScriptControlBehaviour textBox(std::function<QString()> get, std::function<void(const QString&)> set)
{
    ScriptControlBehaviour b;
    b.text = std::move(get);
    b.setText = std::move(set);
    if (b.setText)
        b.setValue = [setText = b.setText](const QVariant& value) { setText(value.toString()); };
    return b;
}

ScriptControlBehaviour ownText(std::shared_ptr<QString> text)
{
    // Both lambdas share one string, so a read sees what was last written, and so does any other
    // holder of the pointer.
    return textBox([text] { return *text; }, [text](const QString& value) { *text = value; });
}

ScriptControlBehaviour datePicker(std::function<QDate()> get, std::function<void(QDate)> set, const QString& form)
{
    return textBox([get = std::move(get), form] { return get().toString(form); },
                   [set = std::move(set), form](const QString& text) {
                       QDate date = QDate::fromString(text.trimmed(), form);
                       // Qt reads a two-digit yy as 1900 to 1999, so years before 1950 move on a
                       // century: "05/03/25" in dd/MM/yy gives 1925 and then 2025, while
                       // "05/03/75" stays 1975.
                       if (date.isValid() && date.year() < 1950)
                           date = date.addYears(100);
                       if (!date.isValid())
                           refuse(QStringLiteral("\"%1\" is not a date (%2)").arg(text, form));
                       set(date);
                   });
}

ScriptControlBehaviour timePicker(std::function<QTime()> get, std::function<void(QTime)> set)
{
    return textBox([get = std::move(get)] { return get().toString(QLatin1String(kTimeForm)); },
                   [set = std::move(set)](const QString& text) {
                       const QTime time = QTime::fromString(text.trimmed(), QLatin1String(kTimeForm));
                       if (!time.isValid())
                           refuse(QStringLiteral("\"%1\" is not a time (HH:mm:ss)").arg(text));
                       set(time);
                   });
}

ScriptControlBehaviour list(std::function<QStringList()> rows, std::shared_ptr<int> selected)
{
    ScriptControlBehaviour b;
    b.items = rows;
    // Rows are fetched on each call, so a stored row that the list no longer has reads as -1
    // (none) without changing the stored value.
    b.listIndex = [selected, rows] { return *selected < rows().size() ? *selected : -1; };
    b.setListIndex = [selected, rows](int row) {
        // -1 is allowed and clears the selection; with three rows, both 3 and -2 are refused.
        if (row < -1 || row >= rows().size())
            refuse(QStringLiteral("no row %1").arg(row));
        *selected = row;
    };
    // The selected row's text, as a list box's Text is.
    b.text = [selected, rows] {
        const QStringList all = rows();
        return *selected >= 0 && *selected < all.size() ? all[*selected] : QString();
    };
    return b;
}

ScriptControlBehaviour number(std::function<int()> get, std::function<void(int)> set)
{
    ScriptControlBehaviour b;
    b.value = [get = std::move(get)] { return QVariant(get()); };
    if (set)
        b.setValue = [set = std::move(set)](const QVariant& value) {
            bool ok = false;
            // A Value of "12" converts; "abc" leaves ok false and is refused before set runs.
            const int n = value.toInt(&ok);
            if (!ok)
                refuse(QStringLiteral("\"%1\" is not a number").arg(value.toString()));
            set(n);
        };
    return b;
}

ScriptControlBehaviour frame(std::function<bool()> shown, std::function<void(bool)> show)
{
    ScriptControlBehaviour b;
    b.visible = std::move(shown);
    b.setVisible = std::move(show);
    return b;
}

ScriptControlBehaviour settingsBox(PlayerSettings& settings, bool PlayerSettingsValues::*member)
{
    // Both callbacks hold the settings by reference, so the settings must outlive the behaviour.
    // Writes go through settings.edit and change the chosen member only.
    return checkBox([&settings, member] { return settings.values().*member; },
                    [&settings, member](bool on) { settings.edit([&](PlayerSettingsValues& v) { v.*member = on; }); });
}

ScriptControlBehaviour settingsText(PlayerSettings& settings, QString PlayerSettingsValues::*member)
{
    return textBox([&settings, member] { return settings.values().*member; },
                   [&settings, member](const QString& text) {
                       settings.edit([&](PlayerSettingsValues& v) { v.*member = text; });
                   });
}

} // namespace zarvo::script_kinds
