#include "player/ui/settings/settings_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace zarvo {

SettingsBinder::SettingsBinder(PlayerSettings& settings, QObject* parent) : QObject(parent), settings_(settings)
{
    connect(&settings_, &PlayerSettings::changed, this, &SettingsBinder::refresh);
}

void SettingsBinder::refresh()
{
    for (const auto& refresher : refreshers_)
        refresher();
}

void SettingsBinder::text(QLineEdit* edit, Get<QString> get, Set<QString> set)
{
    connect(edit, &QLineEdit::textEdited, this,
            [this, set](const QString& typed) { settings_.edit([&](Values& v) { set(v, typed); }); });
    refreshers_.append([this, edit, get] {
        const QString value = get(settings_.values());
        if (edit->text() != value) {
            const QSignalBlocker blocker(edit);
            edit->setText(value);
        }
    });
    refreshers_.last()();
}

void SettingsBinder::text(QLineEdit* edit, QString Values::*member)
{
    text(edit, [member](const Values& v) { return v.*member; }, [member](Values& v, const QString& t) { v.*member = t; });
}

void SettingsBinder::check(QCheckBox* box, Get<bool> get, Set<bool> set)
{
    connect(box, &QCheckBox::clicked, this, [this, set](bool on) { settings_.edit([&](Values& v) { set(v, on); }); });
    refreshers_.append([this, box, get] {
        const bool value = get(settings_.values());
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
    connect(button, &QRadioButton::clicked, this, [this, select] { settings_.edit(select); });
    refreshers_.append([this, button, get] {
        const bool value = get(settings_.values());
        if (button->isChecked() != value) {
            const QSignalBlocker blocker(button);
            button->setChecked(value);
        }
    });
    refreshers_.last()();
}

void SettingsBinder::choice(QComboBox* box, Get<QString> get, Set<QString> set)
{
    connect(box, &QComboBox::textActivated, this,
            [this, set](const QString& name) { settings_.edit([&](Values& v) { set(v, name); }); });
    refreshers_.append([this, box, get] {
        const QString value = get(settings_.values());
        if (box->currentText() == value)
            return;
        const QSignalBlocker blocker(box);
        int index = box->findText(value);
        if (index < 0) {
            box->addItem(value);
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    });
    refreshers_.last()();
}

void SettingsBinder::list(QListWidget* widget, Get<QStringList> get, std::function<QString(const QString&)> display)
{
    refreshers_.append([this, widget, get, display] {
        QStringList shown = get(settings_.values());
        if (display)
            std::transform(shown.begin(), shown.end(), shown.begin(), display);
        QStringList current;
        for (int i = 0; i < widget->count(); ++i)
            current << widget->item(i)->text();
        if (current == shown)
            return;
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
    if (row >= 0 && row < widget->count()) {
        widget->item(row)->setSelected(true);
        widget->setCurrentRow(row, QItemSelectionModel::Current);
    }
}

} // namespace zarvo
