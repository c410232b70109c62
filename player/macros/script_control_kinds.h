#pragma once

#include "player/macros/script_control.h"

#include <QDate>
#include <QTime>

#include <functional>
#include <memory>

namespace zarvo {

class PlayerSettings;
struct PlayerSettingsValues;

// The few shapes a window control takes for a script, built over the model that
// keeps its state: a button, a check box, a text box, a date or time picker, a list.
namespace script_kinds {

inline constexpr char kDateForm[] = "dd/MM/yy";
inline constexpr char kTimeForm[] = "HH:mm:ss";

ScriptControlBehaviour button(std::function<void()> click);

// A check box or option button: Value 1 or 0.
ScriptControlBehaviour checkBox(std::function<bool()> get, std::function<void(bool)> set);

// A text box or label; without `set` the text is read-only and writing it is an error.
ScriptControlBehaviour textBox(std::function<QString()> get, std::function<void(const QString&)> set = {});

// A text box whose text belongs to the box alone (what the operator typed before
// pressing the button that uses it).
ScriptControlBehaviour ownText(std::shared_ptr<QString> text);

// A date picker: Text and Value in `form` ("dd/MM/yy" unless told); a text that is no
// date is refused. Two-digit years are 1950 to 2049.
ScriptControlBehaviour datePicker(std::function<QDate()> get, std::function<void(QDate)> set,
                                  const QString& form = QLatin1String(kDateForm));
// A time picker: Text and Value in "HH:mm:ss".
ScriptControlBehaviour timePicker(std::function<QTime()> get, std::function<void(QTime)> set);

// A list: its rows, and the selected row (ListIndex, -1 for none) kept by the list.
ScriptControlBehaviour list(std::function<QStringList()> rows,
                            std::shared_ptr<int> selected = std::make_shared<int>(-1));

// A number shown by a bar or a scroll bar (Value).
ScriptControlBehaviour number(std::function<int()> get, std::function<void(int)> set = {});

// A frame or page: Visible, and showing it brings it forward.
ScriptControlBehaviour frame(std::function<bool()> shown, std::function<void(bool)> show);

// A settings check box and text box.
ScriptControlBehaviour settingsBox(PlayerSettings& settings, bool PlayerSettingsValues::*member);
ScriptControlBehaviour settingsText(PlayerSettings& settings, QString PlayerSettingsValues::*member);

// Raises a script error in the running script (a value the control cannot take).
void refuse(const QString& message);

} // namespace script_kinds
} // namespace zarvo
