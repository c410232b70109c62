#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QGroupBox;
class QWidget;

namespace zarvo {

class CatalogueBrowser;
class MacroEditor;
class MacroFrame;
class MacrosForm;
class ScriptWindow;
class Station;

// The macro side of the main window: the running macros in Macro_Frame, the macro
// editor, the keys the window previews for the keyboard commands, and the window
// operations the commands reach (dialog buttons, the catalogue browser).
class MacroWindows : public QObject
{
    Q_OBJECT
public:
    struct Window
    {
        QWidget* mainWindow;
        QGroupBox* macroFrame;
        CatalogueBrowser* browser;
        std::function<void()> focusCategoryBox;
        std::function<void()> settingsButton;
        // Save_program_list and Load_program_list: 0, 1 or the carts (2 to save, 4 to load).
        std::function<void(int target)> saveProgramList;
        std::function<void(int target)> loadProgramList;
    };

    MacroWindows(Station& station, Window window);
    ~MacroWindows() override;

    MacroFrame* frame() const { return frame_; }
    MacrosForm* editorWindow() const { return form_; }
    ScriptWindow* scriptWindow() const { return scriptWindow_; }
    MacroEditor& editor() const { return *editor_; }
    // The command text the editor has built, for drops on the players.
    QString commandText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHooks();
    void addScriptControls();
    // A dialog a command asks for opens once the command has returned, so no macro tick
    // ever waits for the operator.
    void later(std::function<void()> work);

    Station& station_;
    Window window_;
    MacroEditor* editor_;
    MacrosForm* form_;
    MacroFrame* frame_;
    ScriptWindow* scriptWindow_;
};

} // namespace zarvo
