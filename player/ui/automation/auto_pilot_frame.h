#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QTimeEdit;

namespace zarvo {

class AutoPilot;
class CatalogueService;
class KeyboardCommands;

// The "Auto Pilot" panel (auto_pilot_frame): the default music, the weekly schedule
// with its editor, and the "Auto Pilot" box that lets the pilot act. It shows the
// pilot's state and passes clicks on.
class AutoPilotFrame : public QWidget
{
    Q_OBJECT
public:
    AutoPilotFrame(AutoPilot& pilot, CatalogueService& catalogue, KeyboardCommands& keyboard,
                   std::function<void()> focusCategoryBox, QWidget* parent = nullptr);

    QListWidget* schedule() const { return schedule_; }
    QCheckBox* pilotBox() const { return pilotBox_; }
    QComboBox* defaultMusic() const { return defaultMusic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPilot();

    AutoPilot& pilot_;
    KeyboardCommands& keyboard_;
    std::function<void()> focusCategoryBox_;
    QComboBox* defaultMusic_ = nullptr;
    QListWidget* schedule_ = nullptr;
    QComboBox* weekday_ = nullptr;
    QTimeEdit* start_ = nullptr;
    QTimeEdit* end_ = nullptr;
    QCheckBox* pilotBox_ = nullptr;
};

} // namespace zarvo
