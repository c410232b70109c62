/*
 * Checks how Qt key presses become the key tokens of stored keyboard lines and how
 * KeyboardCommands runs the lines that match a press. A press goes through virtualKeyCode and
 * modifierBits, and keyToken renders the pair as text. KeyboardCommands compares each press with
 * the lines in PlayerSettings' Keyboard_command_list, or with a built-in mapping while that list
 * is empty, and hands every matching command to its run callback. keyLineForDisplay turns the
 * stored key codes of punctuation keys back into the character printed on the key. The fixture
 * sends presses through the same two conversions a real key event would use and collects each
 * command it is given in ran.
 */
#include "temp_station.h"

#include "common/error_log.h"
#include "player/models/player_settings.h"
#include "player/macros/key_token.h"
#include "player/macros/keyboard_commands.h"

#include <gtest/gtest.h>

using namespace zarvo;

// Each expected token is one key-code character in angle brackets, then the held modifiers in the
// order ALT, CTRL, SHIFT, then the star that starts the command. The Shift case shows that the
// character is the code itself, 16, and keypad digits give codes other than the top-row digits.
TEST(KeyToken, QtKeysBecomeTheCodesOfStoredKeyboardLines)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString token;
    } cases[] = {
        {Qt::Key_P, none, "<P>*"},
        {Qt::Key_P, shift, "<P><SHIFT>*"},
        {Qt::Key_Space, none, "< >*"},
        {Qt::Key_7, none, "<7>*"},
        {Qt::Key_Ampersand, shift, "<7><SHIFT>*"},  // Shift+7 is still the key 7
        {Qt::Key_0, keypad, "<`>*"},
        {Qt::Key_5, keypad, "<e>*"},
        {Qt::Key_9, keypad, "<i>*"},
        {Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier, "<p><ALT><CTRL>*"},
        {Qt::Key_F12, none, "<{>*"},
        {Qt::Key_Comma, none, "<\u00BC>*"},
        {Qt::Key_Period, none, "<\u00BE>*"},
        {Qt::Key_Less, shift, "<\u00BC><SHIFT>*"},
        {Qt::Key_Greater, shift, "<\u00BE><SHIFT>*"},
        {Qt::Key_Period, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, "<\u00BE><ALT><CTRL><SHIFT>*"},
        {Qt::Key_Shift, shift, QString("<") + QChar(16) + "><SHIFT>*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyToken(virtualKeyCode(c.key, c.modifiers), modifierBits(c.modifiers)), c.token) << c.key;
}

namespace {

class KeyboardCommandsTest : public ::testing::Test
{
protected:
    // Converts the key and modifiers the way a real key event would before Key_pressed sees them,
    // so each test covers the whole path from Qt key to stored token.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyboard.Key_pressed(virtualKeyCode(key, modifiers), modifierBits(modifiers));
    }
    void setList(const QStringList& lines)
    {
        // KeyboardCommands reads this list from the settings, so replacing it through edit changes
        // which lines a later press matches.
        settings.edit([&](PlayerSettingsValues& v) { v.Keyboard_command_list = lines; });
    }

    TempStation station;
    // The log writes into the temporary station and stamps entries with a null QDateTime, so
    // nothing depends on the real clock.
    ErrorLog errorLog{station.file("Errors Encountered.txt"), [] { return QDateTime(); }};
    PlayerSettings settings;
    QStringList ran;
    // Only records each command and returns an empty QString for all of them.
    KeyboardCommands keyboard{errorLog, settings, [this](const QString& command) {
                                  ran.append(command);
                                  return QString();
                              }};
};

} // namespace

TEST_F(KeyboardCommandsTest, TheDefaultMappingServesWhileTheListIsEmpty)
{
    press(Qt::Key_Space);
    press(Qt::Key_Space, Qt::ShiftModifier);
    press(Qt::Key_Period);
    press(Qt::Key_Less, Qt::ShiftModifier);
    press(Qt::Key_P, Qt::ControlModifier);
    press(Qt::Key_X);
    // With the list empty, only Space, Shift+Space, Period and Shift+Less have default commands;
    // Ctrl+P and X run nothing and add no entry.
    EXPECT_EQ(ran, (QStringList{"*Play*Player 1*", "*Play*Player 2*", "*Track>*", "*Category<*"}));
}

TEST_F(KeyboardCommandsTest, EveryLineOfTheKeyRunsInListOrder)
{
    // Two lines share the plain <P> token, so one press runs both in list order. <P><SHIFT>
    // matches only with Shift held, and the last line uses the code of the period key with Ctrl.
    setList({"<P>*Pause*Player 1*", "<P><SHIFT>*Pause*Player 2*", "<S>*Stop*Player 1*", "<P>*Stop*Player 2*",
             "<\u00BE><CTRL>*Track>*"});
    press(Qt::Key_P);
    EXPECT_EQ(ran, (QStringList{"*Pause*Player 1*", "*Stop*Player 2*"}));
    ran.clear();
    press(Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(ran, QStringList{"*Pause*Player 2*"});
    ran.clear();
    press(Qt::Key_Period, Qt::ControlModifier);
    press(Qt::Key_Space);  // the default mapping no longer applies
    EXPECT_EQ(ran, QStringList{"*Track>*"});
}

// The stored codes of the period, comma and semicolon keys are shown as '.', ',' and ';'; letter
// and space keys already show their own character.
TEST(KeyLineForDisplay, PunctuationKeysShowTheCharacterOnTheKey)
{
    const struct {
        QString line;
        QString shown;
    } cases[] = {
        {QStringLiteral("<\u00BE>*Track>*"), "<.>*Track>*"},
        {QStringLiteral("<\u00BC><SHIFT>*Category<*"), "<,><SHIFT>*Category<*"},
        {QStringLiteral("<\u00BA><CTRL>*Stop*Player 1*"), "<;><CTRL>*Stop*Player 1*"},
        {"<P>*Pause*Player 1*", "<P>*Pause*Player 1*"},
        {"< >*Play*Player 1*", "< >*Play*Player 1*"},
        // The command after the key is the operator's own text and stays as written.
        {QStringLiteral("<A>*Send COM Data*Com1*<\u00BE>*"), QStringLiteral("<A>*Send COM Data*Com1*<\u00BE>*")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyLineForDisplay(c.line), c.shown) << c.line.toStdString();
}
