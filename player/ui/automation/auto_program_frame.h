#pragma once

#include "player/models/window_colours.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimeEdit;

namespace zarvo {

class Station;

// The auto program panel (Auto_program): the plan list and the controls that add to
// it, its files and "Run". It shows the auto program's state and passes clicks on.
// While one of its text boxes or pickers has the focus, keyboard commands are off, so
// typing a number does not fire a command.
class AutoProgramFrame : public QWidget
{
    Q_OBJECT
public:
    AutoProgramFrame(Station& station, std::function<void()> focusCategoryBox, QWidget* parent = nullptr);
    ~AutoProgramFrame() override;

    QTableView* list() const { return list_; }
    QLineEdit* positiveDev() const { return positiveDev_; }
    QLineEdit* categoryBox() const { return category_; }
    QPushButton* runButton() const { return run_; }
    // "+ Dev", "- Dev", "Date", "Time", "No. of Tracks", "Fill Category/Templates".
    const std::array<QLabel*, 6>& titleLabels() const { return titles_; }
    // "Auto program Background colour": the panel, its six titles, its player choices
    // and the "Sub Category" and "Match Time" boxes; none keeps the design's.
    void setAreaBackground(std::optional<ColourNumber> back);

    // The file dialogs of "Load", "Save" and "Save as fill template".
    void loadWithDialog();
    void saveWithDialog();
    void saveFillTemplateWithDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPanel();
    void giveFocusBack();

    Station& station_;
    std::function<void()> focusCategoryBox_;
    QTableView* list_ = nullptr;
    QLineEdit* positiveDev_ = nullptr;
    QLineEdit* negativeDev_ = nullptr;
    QLineEdit* category_ = nullptr;
    QLineEdit* noTracks_ = nullptr;
    QDateEdit* eventDate_ = nullptr;
    QTimeEdit* eventTime_ = nullptr;
    QComboBox* fillCombo_ = nullptr;
    QCheckBox* matchTime_ = nullptr;
    QCheckBox* subCategory_ = nullptr;
    QCheckBox* excludePlayed_ = nullptr;
    QCheckBox* loadRelative_ = nullptr;
    std::array<QRadioButton*, 2> players_{};
    std::array<QRadioButton*, 3> timeOptions_{};
    QPushButton* run_ = nullptr;
    std::array<QLabel*, 6> titles_{};
};

} // namespace zarvo
