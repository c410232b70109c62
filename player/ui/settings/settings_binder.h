#pragma once

#include "player/models/settings_draft.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zarvo {

// Ties the settings dialog's controls to the settings the dialog shows (its draft): an
// edit goes into the draft, and every control follows the draft when it changes, also
// when the live settings change elsewhere (a macro, a reload, another control). A text
// the settings file cannot hold is refused: the control shows the value again.
class SettingsBinder : public QObject
{
    Q_OBJECT
public:
    using Values = PlayerSettingsValues;
    template <typename T>
    using Get = std::function<T(const Values&)>;
    template <typename T>
    using Set = std::function<void(Values&, const T&)>;

    SettingsBinder(SettingsDraft& draft, std::function<bool(const QString&)> acceptsText, QObject* parent = nullptr);

    void text(QLineEdit* edit, Get<QString> get, Set<QString> set);
    void text(QLineEdit* edit, QString Values::*member);
    void check(QCheckBox* box, Get<bool> get, Set<bool> set);
    void check(QCheckBox* box, bool Values::*member);
    void radio(QRadioButton* button, Get<bool> get, std::function<void(Values&)> select);
    // A drop-down of names (device lists): the setting's name is selected, and shown
    // even when the list does not hold it.
    void choice(QComboBox* box, Get<QString> get, Set<QString> set);
    // A label that shows a text made from the settings.
    void label(QLabel* label, Get<QString> get);
    // A list shown as it is held; `display` turns an entry into the text shown.
    void list(QListWidget* widget, Get<QStringList> get, std::function<QString(const QString&)> display = {});

    // The rows selected in a list widget, in order.
    static QList<int> selectedRows(const QListWidget* widget);
    static void selectRow(QListWidget* widget, int row);

    // Brings every control up to the settings.
    void refresh();

private:
    void edit(SettingsDraft::Change change) { draft_.edit(std::move(change)); }
    const Values& values() const { return draft_.values(); }

    SettingsDraft& draft_;
    std::function<bool(const QString&)> acceptsText_;
    QList<std::function<void()>> refreshers_;
};

} // namespace zarvo
