/*
 * Binds each control to the draft in the same way: the bind call stores a refresher that copies
 * the draft's value into the control, runs it once at once, and connects the control's user signal
 * so an edit goes through draft_.edit. refresh() runs every stored refresher whenever the shown
 * settings emit changed, so a change made anywhere reaches all bound controls. Texts from line
 * edits and drop-downs pass acceptsText_ first; a refused one reruns the refresher, which puts the
 * held value back. Refreshers write under a QSignalBlocker so that updating a control from the
 * settings raises no signal from that control.
 */
#include "player/ui/settings/settings_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace zarvo {

SettingsBinder::SettingsBinder(SettingsDraft& draft, std::function<bool(const QString&)> acceptsText, QObject* parent)
    : QObject(parent), draft_(draft), acceptsText_(std::move(acceptsText))
{
    // The binder follows the draft's shown settings, not the controls, so a macro, a reload or
    // another control's edit all arrive here.
    connect(&draft_.shown(), &PlayerSettings::changed, this, &SettingsBinder::refresh);
}

void SettingsBinder::refresh()
{
    for (const auto& refresher : refreshers_)
        refresher();
}

void SettingsBinder::text(QLineEdit* edit, Get<QString> get, Set<QString> set)
{
    refreshers_.append([this, edit, get] {
        const QString value = get(values());
        // The text is written only when it differs, since setText moves the cursor and would
        // disturb the operator mid-typing.
        if (edit->text() != value) {
            const QSignalBlocker blocker(edit);
            edit->setText(value);
        }
    });
    // A copy of this refresher lets the edit handler restore the held text when the typed text is
    // refused.
    const auto show = refreshers_.last();
    connect(edit, &QLineEdit::textEdited, this, [this, set, show](const QString& typed) {
        // With no acceptsText_ set, every text is taken.
        if (acceptsText_ && !acceptsText_(typed)) {
            show();
            return;
        }
        this->edit([set, typed](Values& v) { set(v, typed); });
    });
    show();
}

void SettingsBinder::text(QLineEdit* edit, QString Values::*member)
{
    // Wraps a data member pointer into the get/set pair of the general overload.
    text(edit, [member](const Values& v) { return v.*member; }, [member](Values& v, const QString& t) { v.*member = t; });
}

void SettingsBinder::check(QCheckBox* box, Get<bool> get, Set<bool> set)
{
    // clicked comes only from the operator, so the refresher's setChecked does not write back into
    // the draft.
    connect(box, &QCheckBox::clicked, this, [this, set](bool on) { edit([set, on](Values& v) { set(v, on); }); });
    refreshers_.append([this, box, get] {
        const bool value = get(values());
        if (box->isChecked() != value) {
            const QSignalBlocker blocker(box);
            box->setChecked(value);
        }
    });
    refreshers_.last()();
}

void SettingsBinder::check(QCheckBox* box, bool Values::*member)
{
    check(box, [member](const Values& v) { return v.*member; }, [member](Values& v, const bool& on) { v.*member = on; });
}

void SettingsBinder::radio(QRadioButton* button, Get<bool> get, std::function<void(Values&)> select)
{
    // select changes the values so that this button's get becomes true; the other buttons'
    // refreshers then uncheck them.
    connect(button, &QRadioButton::clicked, this, [this, select] { edit(select); });
    refreshers_.append([this, button, get] {
        const bool value = get(values());
        if (button->isChecked() != value) {
            const QSignalBlocker blocker(button);
            button->setChecked(value);
        }
    });
    refreshers_.last()();
}

void SettingsBinder::choice(QComboBox* box, Get<QString> get, Set<QString> set)
{
    refreshers_.append([this, box, get] {
        const QString value = get(values());
        if (box->currentText() == value)
            return;
        const QSignalBlocker blocker(box);
        // A name the list lacks is appended and selected: with items "A" and "B" and a setting of
        // "C", "C" becomes item 2 and is shown.
        int index = box->findText(value);
        if (index < 0) {
            box->addItem(value);
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    });
    const auto show = refreshers_.last();
    connect(box, &QComboBox::textActivated, this, [this, set, show](const QString& name) {
        if (acceptsText_ && !acceptsText_(name)) {
            show();
            return;
        }
        edit([set, name](Values& v) { set(v, name); });
    });
    show();
}

void SettingsBinder::label(QLabel* label, Get<QString> get)
{
    // A label has no edit path, so its text is set on every refresh.
    refreshers_.append([this, label, get] { label->setText(get(values())); });
    refreshers_.last()();
}

void SettingsBinder::list(QListWidget* widget, Get<QStringList> get, std::function<QString(const QString&)> display)
{
    refreshers_.append([this, widget, get, display] {
        QStringList shown = get(values());
        if (display)
            std::transform(shown.begin(), shown.end(), shown.begin(), display);
        QStringList current;
        for (int i = 0; i < widget->count(); ++i)
            current << widget->item(i)->text();
        // An unchanged list is left alone, keeping its selection and scroll position.
        if (current == shown)
            return;
        // Selection is restored by row number, and rows past the new end are dropped: with rows 1
        // and 4 selected and three entries now, only row 1 stays selected.
        const QList<int> selected = selectedRows(widget);
        widget->clear();
        widget->addItems(shown);
        for (int row : selected)
            if (row < widget->count())
                widget->item(row)->setSelected(true);
    });
    refreshers_.last()();
}

QList<int> SettingsBinder::selectedRows(const QListWidget* widget)
{
    QList<int> rows;
    for (int i = 0; i < widget->count(); ++i)
        if (widget->item(i)->isSelected())
            rows << i;
    return rows;
}

void SettingsBinder::selectRow(QListWidget* widget, int row)
{
    widget->clearSelection();
    // An out-of-range row, such as -1, leaves the list with nothing selected; a valid row is also
    // made the current row without changing the selection again.
    if (row >= 0 && row < widget->count()) {
        widget->item(row)->setSelected(true);
        widget->setCurrentRow(row, QItemSelectionModel::Current);
    }
}

} // namespace zarvo
