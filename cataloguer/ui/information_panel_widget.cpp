/*
 * Lays out an InformationPanel as a grid of text fields, each with an apply-mark box. Below them
 * come read-only loudness and peak fields, then colour and paid rows with their own marks. Four
 * action buttons at the bottom only emit signals. Typing, toggling and choosing call the model.
 * The model's changed signal runs refresh, which writes the model back into every widget while
 * refreshing_ is set, so the widget's own echo never returns as an edit.
 */
#include "information_panel_widget.h"

#include "colour_sample.h"
#include "common/ui/colour_number.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo::cataloguer {
namespace {

// Captions are in field-index order, one per text field. Row i of the grid shows caption i beside
// field i.
const char* const kCaptions[InformationPanel::kTextFields] = {
    "Song Name", "Artist", "Composer", "Fade in", "Fade out", "CD Number", "Album", "Additional Inf",
    "Volume %", "Catalogue No.", "Talk In", "Talk out", "No. Per Day", "Song Pace 1-15", "Duration", "Version",
};

} // namespace

InformationPanelWidget::InformationPanelWidget(InformationPanel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("AIN_Frame"));
    auto* layout = new QVBoxLayout(this);
    AIN_sample = new QLabel(this);
    AIN_sample->setObjectName(QStringLiteral("AIN_sample"));
    AIN_sample->setAlignment(Qt::AlignCenter);
    AIN_sample->setMinimumHeight(32);
    layout->addWidget(AIN_sample);

    auto* grid = new QGridLayout;
    // All marks are created before any row is laid out. The text rows place mark i beside field i,
    // and the colour and paid rows place the background, text-colour and paid marks.
    for (int i = 0; i < InformationPanel::kMarks; ++i) {
        Save_in_AIN[i] = new QCheckBox(this);
        Save_in_AIN[i]->setObjectName(QStringLiteral("Save_in_AIN_%1").arg(i));
        connect(Save_in_AIN[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // setChecked in refresh fires toggled too. The guard keeps the model's own marks from
            // being sent back as if the operator had set them.
            if (!refreshing_)
                model_.setMark(i, on);
        });
    }
    for (int i = 0; i < InformationPanel::kTextFields; ++i) {
        AIN_info[i] = new QLineEdit(this);
        AIN_info[i]->setObjectName(QStringLiteral("AIN_info_%1").arg(i));
        const bool readOnly = i == InformationPanel::Duration || i == InformationPanel::Version;
        AIN_info[i]->setReadOnly(readOnly);
        // textEdited fires only on typing, not on setText, so refresh filling these boxes needs no
        // guard.
        connect(AIN_info[i], &QLineEdit::textEdited, this, [this, i](const QString& text) { model_.editField(i, text); });
        grid->addWidget(new QLabel(QString::fromLatin1(kCaptions[i]), this), i, 0);
        grid->addWidget(AIN_info[i], i, 1);
        grid->addWidget(Save_in_AIN[i], i, 2);
    }
    // The measured and extra rows continue directly below the last text row.
    int row = InformationPanel::kTextFields;
    // Measured from the audio: shown, never typed.
    loudness_info = new QLineEdit(this);
    loudness_info->setObjectName(QStringLiteral("loudness_info"));
    peak_info = new QLineEdit(this);
    peak_info->setObjectName(QStringLiteral("peak_info"));
    for (auto [caption, box] : {std::pair{"Loudness", loudness_info}, std::pair{"True Peak", peak_info}}) {
        box->setReadOnly(true);
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        grid->addWidget(box, row++, 1);
    }
    Colour_button_2 = new QPushButton(QStringLiteral("Background Colour->"), this);
    Colour_button_2->setObjectName(QStringLiteral("Colour_button_2"));
    Colour_button_3 = new QPushButton(QStringLiteral("Text Colour->"), this);
    Colour_button_3->setObjectName(QStringLiteral("Colour_button_3"));
    check_paid = new QCheckBox(QStringLiteral("Paid Sponsorship -->"), this);
    check_paid->setObjectName(QStringLiteral("check_paid"));
    grid->addWidget(Colour_button_2, row, 1);
    grid->addWidget(Save_in_AIN[InformationPanel::kBackgroundMark], row++, 2);
    grid->addWidget(Colour_button_3, row, 1);
    grid->addWidget(Save_in_AIN[InformationPanel::kTextColourMark], row++, 2);
    grid->addWidget(check_paid, row, 1);
    grid->addWidget(Save_in_AIN[InformationPanel::kPaidMark], row++, 2);
    layout->addLayout(grid);

    // The dialog opens on the model's current colour, and cancelling leaves the model untouched.
    connect(Colour_button_2, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(zarvo::colourFromNumber(model_.backgroundColour()), this);
        if (c.isValid())
            model_.chooseBackgroundColour(zarvo::numberFromColour(c));
    });
    connect(Colour_button_3, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(zarvo::colourFromNumber(model_.textColour()), this);
        if (c.isValid())
            model_.chooseTextColour(zarvo::numberFromColour(c));
    });
    // clicked rather than toggled, so refresh's setCheckState never reaches the model. A click
    // only ever sends 1 or 0, while 2 (partly checked) can come only from the model.
    connect(check_paid, &QCheckBox::clicked, this, [this](bool on) { model_.clickCheckPaid(on ? 1 : 0); });

    // Pointers to this widget's own signals. Connecting a button's clicked to one of them re-emits
    // it.
    const std::pair<const char*, void (InformationPanelWidget::*)()> buttons[] = {
        {"Update selected Files AIN", &InformationPanelWidget::updateRequested},
        {"Delete AIN for selected files", &InformationPanelWidget::deleteRequested},
        {"Select All Files", &InformationPanelWidget::selectAllRequested},
        {"Analyse selected Files", &InformationPanelWidget::analyseRequested},
    };
    for (const auto& [caption, signal] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        connect(button, &QPushButton::clicked, this, signal);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(&model_, &InformationPanel::changed, this, &InformationPanelWidget::refresh);
    // Runs once so the widgets show the model's state before any changed signal arrives.
    refresh();
}

void InformationPanelWidget::refresh()
{
    refreshing_ = true;
    for (int i = 0; i < InformationPanel::kTextFields; ++i) {
        // A box whose text already matches is left alone, so a field being typed in, whose text
        // the model just took, keeps its cursor instead of having it moved by setText.
        if (AIN_info[i]->text() != model_.field(i))
            AIN_info[i]->setText(model_.field(i));
    }
    for (int i = 0; i < InformationPanel::kMarks; ++i)
        Save_in_AIN[i]->setChecked(model_.mark(i));
    // 1 shows as checked, 2 as partly checked, and any other value as unchecked.
    check_paid->setCheckState(model_.checkPaid() == 1   ? Qt::Checked
                              : model_.checkPaid() == 2 ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
    AIN_sample->setText(model_.sampleText());
    loudness_info->setText(model_.loudnessText());
    peak_info->setText(model_.peakText());
    paintColour(AIN_sample, model_.backgroundColour(), model_.textColour());
    paintColour(Colour_button_2, model_.backgroundColour(), model_.textColour());
    paintColour(Colour_button_3, model_.backgroundColour(), model_.textColour());
    refreshing_ = false;
}

} // namespace zarvo::cataloguer
