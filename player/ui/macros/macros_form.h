#pragma once

#include <QStringListModel>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QListView;
class QPushButton;
class QTimeEdit;

namespace zarvo {

class ControlDragLabel;
class MacroEditor;

// Macros_form ("Macros"): builds command strings, collects them into macro files and
// binds them to keys. It shows a MacroEditor and passes the operator's changes in.
class MacrosForm : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<bool()> lockAllows;
        // "Save Keyboard Commands": the whole settings file.
        std::function<void()> saveSettings;
        QString directory = {};  // where the file dialogs open: the station's
    };

    MacrosForm(MacroEditor& editor, Actions actions, QWidget* parent = nullptr);

    QComboBox* Macro_Main_item() const { return mainItem_; }
    QComboBox* Sub_item(int i) const { return subItems_[size_t(i)]; }
    QComboBox* Lpt_inf(int i) const { return lptInf_[size_t(i)]; }
    QComboBox* Lpt_bit(int i) const { return bits_[size_t(i)]; }
    QDateEdit* Date_select(int i) const { return dates_[size_t(i)]; }
    QTimeEdit* Time_select(int i) const { return times_[size_t(i)]; }
    QLabel* Macro_Command_text() const;
    QListView* Macro_list(int i) const { return lists_[size_t(i)]; }
    QPushButton* button(const QString& caption) const;

    // Shows the window afresh, as "Create Macro" does.
    void showEditor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCommandArea();
    QWidget* buildListArea(int list);
    QPushButton* addButton(const QString& caption, QWidget* parent);
    void refresh();
    void refreshLists();
    QList<int> selectedRows(int list) const;
    void selectRows(int list, const QList<int>& rows);
    void saveMacro();
    void loadMacro();
    void addKeyCommand();

    MacroEditor& editor_;
    Actions actions_;
    QComboBox* mainItem_ = nullptr;
    std::array<QComboBox*, 4> subItems_{};
    std::array<QComboBox*, 2> lptInf_{};
    std::array<QComboBox*, 12> bits_{};
    std::array<QLabel*, 12> bitLabels_{};
    std::array<QDateEdit*, 2> dates_{};
    std::array<QTimeEdit*, 2> times_{};
    QPushButton* browse_ = nullptr;
    ControlDragLabel* commandText_ = nullptr;
    std::array<QListView*, 2> lists_{};
    std::array<QStringListModel, 2> listModels_;
    QList<QPushButton*> buttons_;
};

} // namespace zarvo
