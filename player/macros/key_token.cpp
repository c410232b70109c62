/*
 * Maps Qt key events to Windows virtual-key codes and builds the text tokens that keyboard command
 * lines start with. virtualKeyCode first tries the keypad codes when the keypad modifier is set.
 * It then tries the letter, digit and function-key ranges, a few shifted symbols, and finally the
 * fixed table, with 0 for anything else. keyToken turns a code and modifier bits into
 * "<c><ALT><CTRL><SHIFT>*". keyLineForDisplay replaces the code-page characters of the punctuation
 * codes with the characters printed on the keys.
 */
#include "player/macros/key_token.h"

#include "common/windows1252.h"

#include <QHash>

namespace zarvo {
namespace {

// Keys whose code does not follow from a range.
const QHash<int, int>& fixedCodes()
{
    // Shifted and unshifted symbols share one code because they are the same physical key, so ':'
    // and ';' both give 186. The function-local static is built once, on first use.
    static const QHash<int, int> codes = {
        {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
        {Qt::Key_Return, 13},        {Qt::Key_Enter, 13},        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},       {Qt::Key_Alt, 18},          {Qt::Key_AltGr, 18},
        {Qt::Key_Pause, 19},         {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},         {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},           {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},            {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
        {Qt::Key_Print, 44},         {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91},          {Qt::Key_Super_L, 91},      {Qt::Key_Super_R, 92},
        {Qt::Key_Menu, 93},          {Qt::Key_NumLock, 144},     {Qt::Key_ScrollLock, 145},
        // The symbol keys, unshifted and shifted (US layout).
        {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},       {Qt::Key_Equal, 187},
        {Qt::Key_Comma, 188},        {Qt::Key_Less, 188},        {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},       {Qt::Key_Greater, 190},     {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192},  {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},    {Qt::Key_Backslash, 220},   {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},  {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
        // Shifted digits.
        {Qt::Key_ParenRight, 48},    {Qt::Key_Exclam, 49},       {Qt::Key_At, 50},
        {Qt::Key_NumberSign, 51},    {Qt::Key_Dollar, 52},       {Qt::Key_Percent, 53},
        {Qt::Key_AsciiCircum, 54},   {Qt::Key_Ampersand, 55},
    };
    return codes;
}

// Keys that are elsewhere on the keypad.
int keypadCode(int qtKey)
{
    // Keypad digits run from 96: keypad 5 gives 96 + 5 = 101.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    // The keypad's decimal key can arrive as '.', ',' or Delete depending on Num Lock and layout;
    // all three are code 110.
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

} // namespace

int modifierBits(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? ShiftBit : 0) | (modifiers & Qt::ControlModifier ? CtrlBit : 0)
           | (modifiers & Qt::AltModifier ? AltBit : 0);
}

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Keypad keys that keypadCode does not list, such as keypad Enter, fall through to the
    // main-keyboard mapping below and get code 13.
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = keypadCode(qtKey))
            return code;
    }
    // Qt's codes for A to Z and 0 to 9 equal their ASCII values, which are also the virtual-key
    // codes, so they pass through unchanged.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    // F1 is 112 and F24 is 112 + 23 = 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    // Without the keypad these are shifted symbols on the main keys: '*' is Shift+8 (56), '(' is
    // Shift+9 (57), '+' is on the '=' key (187), '-' is 189 and '/' is 191.
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Slash: return 191;
    default: break;
    }
    return fixedCodes().value(qtKey, 0);
}

QString keyToken(int virtualKey, int modifiers)
{
    const char code = char(virtualKey & 0xFF);
    QString token = QLatin1Char('<') + decodeWindows1252(QByteArrayView(&code, 1)) + QLatin1Char('>');
    // The bits are peeled off by value from the highest down: 7 gives ALT, leaving 3, then CTRL,
    // leaving 1, then SHIFT. keyToken('P', 1) is "<P><SHIFT>*".
    if (modifiers >= AltBit) {
        token += QStringLiteral("<ALT>");
        modifiers -= AltBit;
    }
    if (modifiers >= CtrlBit) {
        token += QStringLiteral("<CTRL>");
        modifiers -= CtrlBit;
    }
    if (modifiers >= ShiftBit)
        token += QStringLiteral("<SHIFT>");
    return token + QLatin1Char('*');
}

QString keyLineForDisplay(const QString& line)
{
    // The US key of each punctuation code, as virtualKeyCode assigns them.
    static const QHash<int, QChar> keys = {
        {186, QLatin1Char(';')}, {187, QLatin1Char('=')}, {188, QLatin1Char(',')}, {189, QLatin1Char('-')},
        {190, QLatin1Char('.')}, {191, QLatin1Char('/')}, {192, QLatin1Char('`')}, {219, QLatin1Char('[')},
        {220, QLatin1Char('\\')}, {221, QLatin1Char(']')}, {222, QLatin1Char('\'')},
    };
    const int star = int(line.indexOf(QLatin1Char('*')));
    QString shown = line;
    // Only the key token, before the command, is a key code.
    for (int i = 0; i + 2 < (star < 0 ? int(line.size()) : star); ++i) {
        if (line[i] != QLatin1Char('<') || line[i + 2] != QLatin1Char('>'))
            continue;
        // The displayed character is turned back into its byte to recover the code. Only
        // single-byte results are looked up, and codes not in the table keep their written
        // character.
        const QByteArray code = encodeWindows1252(QString(line[i + 1]));
        if (code.size() == 1)
            shown[i + 1] = keys.value(quint8(code[0]), line[i + 1]);
    }
    return shown;
}

} // namespace zarvo
