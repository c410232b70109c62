#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <functional>

namespace zarvo {

class PlayerSettings;

// One argument control of the editor: shown or not, its choices and its text.
struct MacroArgument
{
    bool visible = false;
    QStringList items;
    QString text;
};

// The state of the macro editor Macros_form: the command chooser and its argument
// controls, the command text they build (regen_command), the macro list and the
// keyboard list. The window only shows this and passes the operator's changes in.
class MacroEditor : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSubItems = 4;
    static constexpr int kBits = 12;

    struct Sources
    {
        // The station's date, which the date fields start at.
        std::function<QDate()> today;
        // Choices that come from elsewhere: the catalogue's categories, the auto
        // program's fill templates and the mixer window's device names. Every one must
        // be given (the editor refuses to be built without).
        std::function<QStringList()> categories;
        std::function<QStringList()> fillTemplates;
        std::function<QStringList()> mixerDevices;
    };

    MacroEditor(PlayerSettings& settings, Sources sources, QObject* parent = nullptr);

    // Macro_Main_item's items, in the order the chooser shows them.
    static const QStringList& commandNames();

    // -- Build Script Command ---------------------------------------------------------
    const QString& command() const { return command_; }
    const MacroArgument& Sub_item(int i) const { return subItems_[size_t(i)]; }
    const MacroArgument& Lpt_inf(int i) const { return lptInf_[size_t(i)]; }
    bool bitsVisible() const { return bitsVisible_; }
    const QStringList& bitChoices() const { return bitChoices_; }
    const QString& Lpt_bit(int i) const { return bits_[size_t(i)]; }
    bool dateVisible(int i) const { return dateVisible_[size_t(i)]; }
    bool timeVisible(int i) const { return timeVisible_[size_t(i)]; }
    QDate Date_select(int i) const { return dates_[size_t(i)]; }
    QTime Time_select(int i) const { return times_[size_t(i)]; }
    bool browseVisible() const { return browseVisible_; }
    const QString& Macro_Command_text() const { return commandText_; }

    // Macro_Main_item's Click: every argument control hidden, then the command's shown
    // and filled, then the command text rebuilt.
    void Macro_Main_item_Click(const QString& name);
    void setSub_item(int i, const QString& text);
    void setLpt_inf(int i, const QString& text);
    void setLpt_bit(int i, const QString& text);
    void setDate_select(int i, QDate date);
    void setTime_select(int i, QTime time);
    // "Browse Files": the chosen path goes into Sub_item(2).
    void browsedFile(const QString& path) { setSub_item(2, path); }
    void regen_command();

    // -- Compile/Edit Macro (Macro_list(0)) ---------------------------------------------
    const QStringList& macroLines() const { return macroLines_; }
    void addScriptCommand(const QString& line);
    void deleteMacroLines(const QList<int>& selected);
    QList<int> moveMacroLinesUp(const QList<int>& selected);
    QList<int> moveMacroLinesDown(const QList<int>& selected);
    void clearMacroLines();
    // "Save as Macro": every line, in order, replacing the file. False and a reason when
    // the file could not be written.
    bool saveMacro(const QString& path, QString* error = nullptr) const;
    // "Load Macro": the file's lines appended. False when it cannot be read.
    bool loadMacro(const QString& path);

    // -- Keyboard (Macro_list(1), the settings' keyboard lines) -------------------------
    QStringList keyboardLines() const;
    // Get_key: a key token without its "*" followed by the command text.
    void addKeyCommand(const QString& tokenWithoutStar, const QString& command);
    void deleteKeyLines(const QList<int>& selected);
    QList<int> moveKeyLinesUp(const QList<int>& selected);
    QList<int> moveKeyLinesDown(const QList<int>& selected);
    void clearKeyLines();

signals:
    void changed();
    void listsChanged();

private:
    void hideAll();
    void showSub(int i, const QStringList& items, const QString& text);
    void followDependents();
    void editKeyboard(const std::function<void(QStringList&)>& edit);

    PlayerSettings& settings_;
    Sources sources_;
    QString command_;
    std::array<MacroArgument, kSubItems> subItems_;
    std::array<MacroArgument, 2> lptInf_;
    bool bitsVisible_ = false;
    QStringList bitChoices_;
    std::array<QString, kBits> bits_;
    std::array<bool, 2> dateVisible_{};
    std::array<bool, 2> timeVisible_{};
    std::array<QDate, 2> dates_;
    std::array<QTime, 2> times_;
    bool browseVisible_ = false;
    QString commandText_;
    QStringList macroLines_;
};

} // namespace zarvo
