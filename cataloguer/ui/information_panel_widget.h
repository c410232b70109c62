#pragma once

#include "cataloguer/information_panel.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvo::cataloguer {

// Shows an InformationPanel and turns the operator's typing and choices into the
// model's edits (which set the apply marks).
class InformationPanelWidget : public QWidget
{
    Q_OBJECT

public:
    InformationPanelWidget(InformationPanel& model, QWidget* parent = nullptr);

signals:
    void updateRequested();
    void deleteRequested();
    void selectAllRequested();
    void analyseRequested();

private:
    void refresh();

    InformationPanel& model_;
    bool refreshing_ = false;
    std::array<QLineEdit*, InformationPanel::kTextFields> AIN_info{};
    std::array<QCheckBox*, InformationPanel::kMarks> Save_in_AIN{};
    QPushButton* Colour_button_2;
    QPushButton* Colour_button_3;
    QCheckBox* check_paid;
    QLabel* AIN_sample;
    QLineEdit* loudness_info;
    QLineEdit* peak_info;
};

} // namespace zarvo::cataloguer
