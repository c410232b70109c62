#pragma once

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;

namespace zarvo {

class TimeCheck;

// The time-server rows of the settings dialog's "Miscellanious" page: per client the
// server list Server_name_combo(i) (editable: its text is Server_name_text(i)) and the
// status box Sync_status(i) in its deviation colour.
class TimeServerBoxes : public QWidget
{
    Q_OBJECT
public:
    explicit TimeServerBoxes(TimeCheck& check, QWidget* parent = nullptr);

    QComboBox* serverCombo(int client) const { return combos_[size_t(client)]; }
    QLineEdit* statusBox(int client) const { return statuses_[size_t(client)]; }

private:
    void follow();

    TimeCheck& check_;
    std::array<QComboBox*, 3> combos_{};
    std::array<QLineEdit*, 3> statuses_{};
};

} // namespace zarvo
