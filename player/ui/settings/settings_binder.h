#pragma once

#include "player/models/player_settings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zarvo {

// Ties the settings dialog's controls to the live settings: an edit goes into
// PlayerSettings at once, and every control follows the settings when they change
// elsewhere (a macro, a reload, another control).
class SettingsBinder : public QObject
{
    Q_OBJECT
public:
    using Values = PlayerSettingsValues;
    template <typename T>
    using Get = std::function<T(const Values&)>;
    template <typename T>
    using Set = std::function<void(Values&, const T&)>;

    explicit SettingsBinder(PlayerSettings& settings, QObject* parent = nullptr);

    void text(QLineEdit* edit, Get<QString> get, Set<QString> set);
    void text(QLineEdit* edit, QString Values::*member);
    void check(QCheckBox* box, Get<bool> get, Set<bool> set);
    void check(QCheckBox* box, bool Values::*member);
    void radio(QRadioButton* button, Get<bool> get, std::function<void(Values&)> select);
    // A drop-down of names (device lists): the setting's name is selected, and shown
    // even when the list does not hold it.
    void choice(QComboBox* box, Get<QString> get, Set<QString> set);
    // A list shown as it is held; `display` turns an entry into the text shown.
    void list(QListWidget* widget, Get<QStringList> get, std::function<QString(const QString&)> display = {});

    // The rows selected in a list widget, in order.
    static QList<int> selectedRows(const QListWidget* widget);
    static void selectRow(QListWidget* widget, int row);

    // Brings every control up to the settings.
    void refresh();

private:
    PlayerSettings& settings_;
    QList<std::function<void()>> refreshers_;
};

} // namespace zarvo
