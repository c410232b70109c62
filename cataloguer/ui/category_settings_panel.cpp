/*
 * Builds the category settings form and moves one CategorySettings between it and the caller.
 * showSettings stores the whole value in shown_ and fills the boxes from it. settings() copies
 * shown_ and overwrites only the fields the boxes edit, so fields with no box come back unchanged.
 * The two colour buttons edit the colours in shown_ directly and repaint at once. The save and
 * delete buttons only emit signals and leave the storing to whoever owns the panel.
 */
#include "category_settings_panel.h"

#include "colour_sample.h"
#include "common/ui/colour_number.h"

#include "cataloguer/file_name_format.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo::cataloguer {

CategorySettingsPanel::CategorySettingsPanel(QWidget* parent) : QWidget(parent)
{
    // Each widget gets an object name, by which findChild can look it up.
    setObjectName(QStringLiteral("Settings_Frame"));
    auto* layout = new QVBoxLayout(this);
    sample = new QLabel(this);
    sample->setObjectName(QStringLiteral("sample"));
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(32);
    layout->addWidget(sample);

    auto* colours = new QHBoxLayout;
    const char* colourCaptions[2] = {"Background Colour", "Text Colour"};
    // Index 0 is the background button and index 1 the text button, which is the order
    // chooseColour relies on.
    for (int i = 0; i < 2; ++i) {
        Colour_button[i] = new QPushButton(QString::fromLatin1(colourCaptions[i]), this);
        Colour_button[i]->setObjectName(QStringLiteral("Colour_button_%1").arg(i));
        // The index is captured by value, so each button passes its own number.
        connect(Colour_button[i], &QPushButton::clicked, this, [this, i] { chooseColour(i); });
        colours->addWidget(Colour_button[i]);
    }
    layout->addLayout(colours);

    auto* form = new QFormLayout;
    // Every line edit is parented to the panel, so Qt deletes it with the panel.
    auto line = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    Cross_fade = line("Cross_fade");
    Talk_time_percent = line("Talk_time_percent");
    Volume_percent = line("Volume_percent");
    No_of_times_per_day = line("No_of_times_per_day");
    form->addRow(QStringLiteral("Cross  Fade Percentage------->"), Cross_fade);
    form->addRow(QStringLiteral("Talk Time percent  --------------->"), Talk_time_percent);
    form->addRow(QStringLiteral("Volume Percentage-------------->"), Volume_percent);
    form->addRow(QStringLiteral("No of Times Played/Day-------->"), No_of_times_per_day);
    layout->addLayout(form);

    Generate_Cat_no = new QCheckBox(QStringLiteral("Generate Catalogue Number"), this);
    Generate_Cat_no->setObjectName(QStringLiteral("Generate_Cat_no"));
    Paid_sponsorship = new QCheckBox(QStringLiteral(" Paid Sponsorship"), this);
    Paid_sponsorship->setObjectName(QStringLiteral("Paid_sponsorship"));
    regen_every_time_3 = new QCheckBox(QStringLiteral("Regenerate AIN Information every run -->"), this);
    regen_every_time_3->setObjectName(QStringLiteral("regen_every_time_3"));
    layout->addWidget(Generate_Cat_no);
    layout->addWidget(Paid_sponsorship);
    layout->addWidget(regen_every_time_3);

    layout->addWidget(new QLabel(QStringLiteral("File Name Format"), this));
    filename_format_0 = line("filename_format_0");
    layout->addWidget(filename_format_0);
    auto* add = new QHBoxLayout;
    Items_to_add_to_filename_desc_0 = new QComboBox(this);
    Items_to_add_to_filename_desc_0->setObjectName(QStringLiteral("Items_to_add_to_filename_desc_0"));
    Items_to_add_to_filename_desc_0->addItems(fileNameFormatItems());
    auto* addButton = new QPushButton(QStringLiteral("Add"), this);
    addButton->setObjectName(QStringLiteral("Add"));
    // The chosen item is always appended to the end of the text, never at the cursor: text "A"
    // with item X becomes "A<*X*>".
    connect(addButton, &QPushButton::clicked, this, [this] {
        filename_format_0->setText(filename_format_0->text() + QStringLiteral("<*") +
                                   Items_to_add_to_filename_desc_0->currentText() + QStringLiteral("*>"));
    });
    add->addWidget(Items_to_add_to_filename_desc_0);
    add->addWidget(addButton);
    layout->addLayout(add);

    auto* save = new QPushButton(QStringLiteral("Save Settings To Selected Category"), this);
    save->setObjectName(QStringLiteral("Save_settings"));
    auto* remove = new QPushButton(QStringLiteral("Delete Settings from Selected Category"), this);
    remove->setObjectName(QStringLiteral("Delete_Settings"));
    // The panel saves and deletes nothing itself and only forwards the click.
    connect(save, &QPushButton::clicked, this, &CategorySettingsPanel::saveRequested);
    connect(remove, &QPushButton::clicked, this, &CategorySettingsPanel::deleteRequested);
    layout->addWidget(save);
    layout->addWidget(remove);
    layout->addStretch();
}

void CategorySettingsPanel::showSettings(const CategorySettings& settings, bool exists)
{
    // shown_ is replaced first, so the colours and the fields without a box come from the new
    // settings before paintSample runs.
    shown_ = settings;
    Generate_Cat_no->setChecked(settings.generateCatalogueNumber);
    Cross_fade->setText(settings.crossFadePercent);
    Talk_time_percent->setText(settings.talkTimePercent);
    Volume_percent->setText(settings.volumePercent);
    No_of_times_per_day->setText(settings.timesPerDay);
    Paid_sponsorship->setChecked(settings.paidSponsorship);
    // Only the every-run entry of regenerate is shown, and it is checked only when it is exactly
    // 1. Because settings() writes back 1 or 0, any other value becomes 0 once the settings are
    // read back.
    regen_every_time_3->setChecked(settings.regenerate[CategorySettings::kRegenerateEveryRun] == 1);
    filename_format_0->setText(settings.fileNameFormat);
    // exists changes only the sample's caption, not any field.
    sample->setText(exists ? QStringLiteral("Settings Exists") : QStringLiteral("Settings Do Not Exists"));
    paintSample();
}

CategorySettings CategorySettingsPanel::settings() const
{
    // Starting from shown_ carries colours picked with chooseColour, and fields the panel has no
    // box for, into the result.
    CategorySettings s = shown_;
    s.generateCatalogueNumber = Generate_Cat_no->isChecked();
    s.crossFadePercent = Cross_fade->text();
    s.talkTimePercent = Talk_time_percent->text();
    s.volumePercent = Volume_percent->text();
    s.timesPerDay = No_of_times_per_day->text();
    s.paidSponsorship = Paid_sponsorship->isChecked();
    s.regenerate[CategorySettings::kRegenerateEveryRun] = regen_every_time_3->isChecked() ? 1 : 0;
    s.fileNameFormat = filename_format_0->text();
    return s;
}

void CategorySettingsPanel::chooseColour(int which)
{
    // A reference into shown_, so the chosen colour lands there directly. It reaches the caller
    // only through a later settings().
    qint32& target = which == 0 ? shown_.backgroundColour : shown_.textColour;
    const QColor chosen = QColorDialog::getColor(zarvo::colourFromNumber(target), this);
    // Cancelling the dialog gives an invalid colour and leaves the number as it was.
    if (!chosen.isValid())
        return;
    target = zarvo::numberFromColour(chosen);
    paintSample();
}

void CategorySettingsPanel::paintSample()
{
    // Both buttons get the same pair as the sample, so each shows the combined look rather than
    // only its own colour.
    paintColour(sample, shown_.backgroundColour, shown_.textColour);
    paintColour(Colour_button[0], shown_.backgroundColour, shown_.textColour);
    paintColour(Colour_button[1], shown_.backgroundColour, shown_.textColour);
}

} // namespace zarvo::cataloguer
