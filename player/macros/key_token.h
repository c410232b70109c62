#pragma once

#include <QString>
#include <Qt>

namespace zarvo {

// Keyboard command lines name keys by the key codes of the system they were first made
// on (Windows virtual-key codes), so the settings files of every station keep working.

// Modifier bits as a key event reports them: 1 Shift, 2 Ctrl, 4 Alt.
enum KeyModifierBit : int { ShiftBit = 1, CtrlBit = 2, AltBit = 4 };
int modifierBits(Qt::KeyboardModifiers modifiers);

// The virtual-key code of the physical key behind a Qt key: letters and digits are
// their capital or digit code whatever the Shift state, the keypad digits 96 to 105,
// F1 to F24 112 to 135, comma 188, full stop 190. A shifted symbol is the key that
// carries it on a US keyboard ("!" is the key 1). 0 for a key with no code.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// "<" + the Windows-1252 character of the code + ">", then "<ALT>", "<CTRL>" and
// "<SHIFT>" for the held modifiers in that order, then "*".
QString keyToken(int virtualKey, int modifiers);

// A keyboard line as the operator reads it: the punctuation keys, whose codes are
// written as the Windows-1252 character of the code ("<\u00BE>" for the full stop),
// show the character on the key ("<.>"). The line itself keeps the written form.
QString keyLineForDisplay(const QString& line);

} // namespace zarvo
