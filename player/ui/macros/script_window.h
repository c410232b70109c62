#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace zarvo {

class ScriptHost;

// VBscriptobject, "Zarvo VB Script": the script host's window, hidden from start-up.
// A scratch pad whose "Exe" adds its text to the engine, and the script errors as
// they come, so trying code never raises a box.
class ScriptWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ScriptWindow(ScriptHost& host, QWidget* parent = nullptr);

    QPlainTextEdit* codeBox() const { return code_; }
    QPushButton* exeButton() const { return exe_; }
    QPlainTextEdit* errorBox() const { return errors_; }

private:
    ScriptHost& host_;
    QPlainTextEdit* code_;
    QPushButton* exe_;
    QPlainTextEdit* errors_;
};

} // namespace zarvo
