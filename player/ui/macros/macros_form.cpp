/*
 * Builds the Macros window as a view of one MacroEditor. The window has a command area of combo
 * boxes, date and time pickers and a draggable command label, plus two lists, one for macro lines
 * and one for keyboard lines. Operator changes go to the editor's setters. The editor's changed
 * and listsChanged signals redraw the window through refresh and refreshLists, and refresh blocks
 * the controls' signals so that redrawing never writes back into the editor. Every button is made
 * by addButton, so button(caption) can find it by its text for scripted presses. Lock checks, the
 * settings save and the start directory come from Actions.
 */
#include "player/ui/macros/macros_form.h"

#include "player/macros/key_token.h"

#include "common/day_number.h"
#include "player/models/player_settings.h"
#include "player/macros/macro_editor.h"
#include "player/ui/control_drag_label.h"
#include "player/ui/macros/get_key.h"
#include "player/ui/macros/macro_frame.h"
#include "player/ui/window_drop.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zarvo {
namespace {

void fillCombo(QComboBox* box, const MacroArgument& argument)
{
    // Blocked so that rebuilding the items does not send currentTextChanged to the editor as if
    // the operator had typed.
    const QSignalBlocker blocker(box);
    box->setVisible(argument.visible);
    box->clear();
    box->addItems(argument.items);
    box->setEditText(argument.text);
    // A text that is among the items selects that item; any other text is left as edit text, which
    // only an editable box can show. For example, with items "A" and "B", the text "B" selects
    // index 1. The text "C" gives -1, so an editable sub item shows "C", while a non-editable Lpt
    // box shows nothing new.
    const int index = box->findText(argument.text);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(argument.text);
}

} // namespace

MacrosForm::MacrosForm(MacroEditor& editor, Actions actions, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("Macros_form"));
    setWindowTitle(QStringLiteral("Macros"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCommandArea());
    auto* lists = new QHBoxLayout();
    lists->addWidget(buildListArea(0));
    lists->addWidget(buildListArea(1));
    layout->addLayout(lists, 1);
    QPushButton* exit = addButton(QStringLiteral("Exit"), this);
    layout->addWidget(exit);
    // Exit only hides the window, so the form and the editor keep their state for the next
    // showEditor.
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);

    connect(&editor_, &MacroEditor::changed, this, &MacrosForm::refresh);
    connect(&editor_, &MacroEditor::listsChanged, this, &MacrosForm::refreshLists);
    // These first two calls fill the controls from the editor before any of its signals arrive.
    refresh();
    refreshLists();
}

QLabel* MacrosForm::Macro_Command_text() const
{
    return commandText_;
}

QPushButton* MacrosForm::addButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // buttons_ is the list that button() searches, so a button made without addButton cannot be
    // pressed by a script.
    buttons_.append(button);
    return button;
}

QPushButton* MacrosForm::button(const QString& caption) const
{
    // This is a linear search on the visible text, and the first match wins. Captions used in both
    // list areas, such as "Move Up" or "Clear All", resolve to the macro list's button, because it
    // is added first.
    for (QPushButton* b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QWidget* MacrosForm::buildCommandArea()
{
    auto* area = new QGroupBox(QStringLiteral("Build Script Command"), this);
    auto* grid = new QGridLayout(area);
    mainItem_ = new QComboBox(area);
    mainItem_->setObjectName(QStringLiteral("Macro_Main_item"));
    mainItem_->addItems(MacroEditor::commandNames());
    mainItem_->setMaxVisibleItems(30);
    grid->addWidget(mainItem_, 0, 0, 1, 2);
    // activated is emitted only for the operator's choice, never for refresh's setCurrentText, so
    // a redraw does not re-enter Macro_Main_item_Click.
    connect(mainItem_, &QComboBox::activated, this,
            [this](int index) { editor_.Macro_Main_item_Click(mainItem_->itemText(index)); });

    for (int i = 0; i < MacroEditor::kSubItems; ++i) {
        auto* box = new QComboBox(area);
        box->setObjectName(QStringLiteral("Sub_item_%1").arg(i));
        box->setEditable(true);
        subItems_[size_t(i)] = box;
        grid->addWidget(box, 1, i);
        connect(box, &QComboBox::currentTextChanged, this, [this, i](const QString& text) {
            // currentTextChanged also fires on each keystroke in the editable box. The comparison
            // skips a call when the editor already holds that text.
            if (text != editor_.Sub_item(i).text)
                editor_.setSub_item(i, text);
        });
    }
    browse_ = addButton(QStringLiteral("Browse Files"), area);
    browse_->setObjectName(QStringLiteral("Browse_files"));
    grid->addWidget(browse_, 2, 3);
    connect(browse_, &QPushButton::clicked, this, [this] {
        // An empty lockAllows allows the browse. A cancelled dialog gives an empty path and leaves
        // the editor untouched.
        if (actions_.lockAllows && !actions_.lockAllows())
            return;
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Browse"), actions_.directory,
                                                          QStringLiteral("All Files (*)"));
        if (!path.isEmpty())
            editor_.browsedFile(path);
    });

    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox(area);
        box->setObjectName(QStringLiteral("Lpt_inf_%1").arg(i));
        lptInf_[size_t(i)] = box;
        grid->addWidget(box, 2, i);
        // Only the operator's pick reaches setLpt_inf; the values refresh writes in do not.
        connect(box, &QComboBox::activated, this, [this, i, box](int index) {
            editor_.setLpt_inf(i, box->itemText(index));
        });
    }
    auto* bitRow = new QHBoxLayout();
    for (int i = 0; i < MacroEditor::kBits; ++i) {
        auto* column = new QVBoxLayout();
        // The labels number the bit boxes from 1 up to kBits, while the arrays index them from 0.
        bitLabels_[size_t(i)] = new QLabel(QString::number(i + 1), area);
        auto* box = new QComboBox(area);
        box->setObjectName(QStringLiteral("Lpt_bit_%1").arg(i));
        bits_[size_t(i)] = box;
        column->addWidget(bitLabels_[size_t(i)]);
        column->addWidget(box);
        bitRow->addLayout(column);
        connect(box, &QComboBox::activated, this, [this, i, box](int index) {
            editor_.setLpt_bit(i, box->itemText(index));
        });
    }
    grid->addLayout(bitRow, 3, 0, 1, 4);

    for (int i = 0; i < 2; ++i) {
        auto* date = new QDateEdit(area);
        date->setObjectName(QStringLiteral("Date_select_%1").arg(i));
        date->setDisplayFormat(QStringLiteral("d MMM yy"));
        dates_[size_t(i)] = date;
        grid->addWidget(date, 4, i);
        connect(date, &QDateEdit::dateChanged, this, [this, i](QDate value) { editor_.setDate_select(i, value); });
        auto* time = new QTimeEdit(area);
        time->setObjectName(QStringLiteral("Time_select_%1").arg(i));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        times_[size_t(i)] = time;
        grid->addWidget(time, 4, 2 + i);
        connect(time, &QTimeEdit::timeChanged, this, [this, i](QTime value) { editor_.setTime_select(i, value); });
    }

    // The label is a drag source named kMacroCommandText. The macro list's drop handler below
    // checks for that name.
    commandText_ = new ControlDragLabel(kMacroCommandText, area);
    commandText_->setFrameShape(QFrame::Panel);
    commandText_->setFrameShadow(QFrame::Sunken);
    commandText_->setTextInteractionFlags(Qt::NoTextInteraction);
    grid->addWidget(commandText_, 5, 0, 1, 4);
    return area;
}

QWidget* MacrosForm::buildListArea(int list)
{
    // List 0 is the macro list and list 1 the keyboard list. Both share the same button grid and
    // differ only in captions, object names and handlers.
    const bool macros = list == 0;
    auto* area = new QGroupBox(macros ? QStringLiteral("Compile/Edit Macro") : QStringLiteral("Keyboard"), this);
    auto* layout = new QVBoxLayout(area);
    auto* view = new QListView(area);
    view->setObjectName(QStringLiteral("Macro_list_%1").arg(list));
    view->setModel(&listModels_[size_t(list)]);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several rows can be selected, and delete and move act on all of them together.
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lists_[size_t(list)] = view;
    layout->addWidget(view, 1);

    auto* buttons = new QGridLayout();
    QPushButton* add = addButton(macros ? QStringLiteral("Add Script Command") : QStringLiteral("Add Key Command"), area);
    QPushButton* remove =
        addButton(macros ? QStringLiteral("Delete Script Command") : QStringLiteral("Delete Key Command"), area);
    QPushButton* up = addButton(QStringLiteral("Move Up"), area);
    QPushButton* down = addButton(QStringLiteral("Move Down"), area);
    QPushButton* clear = addButton(QStringLiteral("Clear All"), area);
    buttons->addWidget(add, 0, 0);
    buttons->addWidget(remove, 0, 1);
    buttons->addWidget(up, 1, 0);
    buttons->addWidget(down, 1, 1);
    buttons->addWidget(clear, 2, 0);
    layout->addLayout(buttons);

    if (macros) {
        add->setObjectName(QStringLiteral("Script_add_0"));
        QPushButton* save = addButton(QStringLiteral("Save as Macro"), area);
        QPushButton* load = addButton(QStringLiteral("Load Macro"), area);
        buttons->addWidget(save, 3, 0);
        buttons->addWidget(load, 3, 1);
        connect(add, &QPushButton::clicked, this, [this] { editor_.addScriptCommand(editor_.Macro_Command_text()); });
        connect(remove, &QPushButton::clicked, this, [this] { editor_.deleteMacroLines(selectedRows(0)); });
        // After a move, selectRows reselects the rows the editor returns, so the moved lines stay
        // selected for the next press.
        connect(up, &QPushButton::clicked, this, [this] { selectRows(0, editor_.moveMacroLinesUp(selectedRows(0))); });
        connect(down, &QPushButton::clicked, this,
                [this] { selectRows(0, editor_.moveMacroLinesDown(selectedRows(0))); });
        connect(clear, &QPushButton::clicked, &editor_, &MacroEditor::clearMacroLines);
        connect(save, &QPushButton::clicked, this, &MacrosForm::saveMacro);
        connect(load, &QPushButton::clicked, this, &MacrosForm::loadMacro);
        // The command text dropped on the list is added, as "Add Script Command" does.
        view->setAcceptDrops(true);
        // Drops arrive at the viewport rather than the view, so the viewport accepts them and this
        // form filters its events.
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
    } else {
        add->setObjectName(QStringLiteral("Script_add_1"));
        QPushButton* save = addButton(QStringLiteral("Save Keyboard Commands"), area);
        buttons->addWidget(save, 3, 0, 1, 2);
        connect(add, &QPushButton::clicked, this, &MacrosForm::addKeyCommand);
        connect(remove, &QPushButton::clicked, this, [this] { editor_.deleteKeyLines(selectedRows(1)); });
        connect(up, &QPushButton::clicked, this, [this] { selectRows(1, editor_.moveKeyLinesUp(selectedRows(1))); });
        connect(down, &QPushButton::clicked, this,
                [this] { selectRows(1, editor_.moveKeyLinesDown(selectedRows(1))); });
        connect(clear, &QPushButton::clicked, &editor_, &MacroEditor::clearKeyLines);
        connect(save, &QPushButton::clicked, this, [this] {
            // Keyboard lines are saved with the station's settings through saveSettings, not to a
            // file of their own.
            if (actions_.saveSettings)
                actions_.saveSettings();
        });
    }
    return area;
}

bool MacrosForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only events on the macro list's viewport are offered to handleWindowDrop. When it reports
    // the event handled, the event is consumed; everything else goes to QWidget's filter.
    if (watched == lists_[0]->viewport()
        && handleWindowDrop(event, {[this](const ControlDrag& source) {
               if (source.name == kMacroCommandText)
                   editor_.addScriptCommand(editor_.Macro_Command_text());
           }}))
        return true;
    return QWidget::eventFilter(watched, event);
}

void MacrosForm::refresh()
{
    {
        const QSignalBlocker blocker(mainItem_);
        // Blocked because setCurrentText can change the index, and the operator has not chosen
        // anything.
        mainItem_->setCurrentText(editor_.command());
    }
    for (int i = 0; i < MacroEditor::kSubItems; ++i)
        fillCombo(subItems_[size_t(i)], editor_.Sub_item(i));
    for (int i = 0; i < 2; ++i)
        fillCombo(lptInf_[size_t(i)], editor_.Lpt_inf(i));
    for (int i = 0; i < MacroEditor::kBits; ++i) {
        // Every bit box shares the editor's visibility and choices; only the current value differs
        // from box to box.
        fillCombo(bits_[size_t(i)], {editor_.bitsVisible(), editor_.bitChoices(), editor_.Lpt_bit(i)});
        bitLabels_[size_t(i)]->setVisible(editor_.bitsVisible());
    }
    for (int i = 0; i < 2; ++i) {
        // Blocked so that setting the date or time does not call setDate_select or setTime_select
        // back.
        const QSignalBlocker dateBlocker(dates_[size_t(i)]);
        const QSignalBlocker timeBlocker(times_[size_t(i)]);
        dates_[size_t(i)]->setVisible(editor_.dateVisible(i));
        dates_[size_t(i)]->setDate(editor_.Date_select(i));
        times_[size_t(i)]->setVisible(editor_.timeVisible(i));
        times_[size_t(i)]->setTime(editor_.Time_select(i));
    }
    browse_->setVisible(editor_.browseVisible());
    commandText_->setText(editor_.Macro_Command_text());
}

void MacrosForm::refreshLists()
{
    listModels_[0].setStringList(editor_.macroLines());
    QStringList keys;
    for (const QString& line : editor_.keyboardLines())
        keys.append(keyLineForDisplay(line));
    listModels_[1].setStringList(keys);
}

QList<int> MacrosForm::selectedRows(int list) const
{
    QList<int> rows;
    for (const QModelIndex& index : lists_[size_t(list)]->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection keeps the order of the clicks, so rows are sorted before they reach the
    // editor. For example, clicking row 5 and then row 2 gives 5, 2, which is passed on as 2, 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MacrosForm::selectRows(int list, const QList<int>& rows)
{
    // The lists are reloaded first, so the row numbers address the moved lines rather than the old
    // ones.
    refreshLists();
    QItemSelectionModel* selection = lists_[size_t(list)]->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(listModels_[size_t(list)].index(row), QItemSelectionModel::Select);
}

void MacrosForm::saveMacro()
{
    if (actions_.lockAllows && !actions_.lockAllows())
        return;
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Browse"), actions_.directory, MacroFrame::kMacroFileFilter);
    if (path.isEmpty())
        return;
    QString error;
    // The editor reports a failed save as text, and the warning shows it. A cancelled dialog saves
    // nothing.
    if (!editor_.saveMacro(path, &error))
        QMessageBox::warning(this, QStringLiteral("Macros"), error);
}

void MacrosForm::loadMacro()
{
    if (actions_.lockAllows && !actions_.lockAllows())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Browse"), actions_.directory, MacroFrame::kMacroFileFilter);
    // A failed load gets only a general message naming the path.
    if (!path.isEmpty() && !editor_.loadMacro(path))
        QMessageBox::warning(this, QStringLiteral("Macros"), QStringLiteral("Can't read %1").arg(path));
}

void MacrosForm::addKeyCommand()
{
    // The dialog is a child of the form, which is how MacroWindows finds it with findChild.
    // WA_DeleteOnClose removes it once it closes.
    auto* capture = new GetKey(editor_.Macro_Command_text(),
                               [this](const QString& token, const QString& command) {
                                   editor_.addKeyCommand(token, command);
                               },
                               this);
    capture->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns at once, so the caller is not blocked while
    // the operator presses a key.
    capture->open();
}

void MacrosForm::showEditor()
{
    // Hiding and then showing brings the window up afresh even when it is already open behind
    // other windows. A minimized window is restored, and raise lifts it above its siblings.
    hide();
    show();
    update();
    if (isMinimized())
        showNormal();
    raise();
}

} // namespace zarvo
