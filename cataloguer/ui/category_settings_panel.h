#pragma once

#include "cataloguer/category_settings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvo::cataloguer {

// The settings panel of the selected directory: shows and edits one CategorySettings.
class CategorySettingsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CategorySettingsPanel(QWidget* parent = nullptr);

    void showSettings(const CategorySettings& settings, bool exists);
    CategorySettings settings() const;

signals:
    void saveRequested();
    void deleteRequested();

private:
    void chooseColour(int which);
    void paintSample();

    CategorySettings shown_; // keeps what the panel has no box for (hidden flags, create format)
    QCheckBox* Generate_Cat_no;
    QPushButton* Colour_button[2];
    QLabel* sample;
    QLineEdit* Cross_fade;
    QLineEdit* Talk_time_percent;
    QLineEdit* Volume_percent;
    QLineEdit* No_of_times_per_day;
    QCheckBox* Paid_sponsorship;
    QCheckBox* regen_every_time_3;
    QLineEdit* filename_format_0;
    QComboBox* Items_to_add_to_filename_desc_0;
};

} // namespace zarvo::cataloguer
