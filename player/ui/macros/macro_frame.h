#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QListView;
class QPushButton;

namespace zarvo {

class MacroRunner;

// The contents of Macro_Frame ("Running Macro Commands"): the queue of running macro
// lines and its buttons. The runner itself reads "Enable Macros" on every tick.
class MacroFrame : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> focusCategoryBox;
        // The player lock's check; refused means no dialog.
        std::function<bool()> lockAllows;
        std::function<void()> showMacroEditor;  // "Create Macro"
        std::function<void()> runScript;        // "Run VB Script"
        QString directory = {};                 // where the file dialog opens: the station's
    };

    // The file dialogs' filter for macro files.
    static inline const QString kMacroFileFilter = QStringLiteral("Macro Files (*.mac);;All Files (*)");

    MacroFrame(MacroRunner& runner, Actions actions, QWidget* parent = nullptr);

    // "Run Macro": a macro file chosen in a dialog is queued.
    void Run_macro_Click();

    QListView* Macro_run() const { return queueView_; }
    QPushButton* runMacroButton() const { return runMacro_; }
    QPushButton* clearMacrosButton() const { return clearMacros_; }
    QCheckBox* enableMacrosBox() const { return enableMacro_; }
    QPushButton* createMacroButton() const { return createMacro_; }
    QPushButton* runScriptButton() const { return runScript_; }

private:
    void focusCategoryBox();

    MacroRunner& runner_;
    Actions actions_;
    QListView* queueView_;
    QPushButton* runMacro_;
    QPushButton* clearMacros_;
    QCheckBox* enableMacro_;
    QPushButton* createMacro_;
    QPushButton* runScript_;
};

} // namespace zarvo
