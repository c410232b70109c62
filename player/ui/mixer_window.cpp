/*
 * Builds the mixer window and keeps it in step with a MixerWindowState. The constructor lays out
 * the device combos and a sideways-scrolling grid of slider, label and checkbox columns indexed
 * 1..kLines, with a hidden unwired template at index 0. It also adds a hidden error list and a
 * hidden tools box, and wires the operator's input to state calls. follow() repaints everything
 * whenever the state emits changed, with signals blocked and following_ set so the repaint is not
 * echoed back as operator moves. It then calls placeColumns(), which widens the column pitch to
 * fit the widest visible caption, and showEvent fits the window to its screen before calling
 * Form_Activate.
 */
#include "mixer_window.h"

#include "common/ui/window_placement.h"
#include "player/services/mixer_window_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace zarvo {
namespace {

// Twips become pixels by integer division, so fractions are dropped: px(1000) is 66 and px(3000)
// is 200.
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// The grid of the line controls, in twips: labels on top, sliders under them, the
// template box's height below the sliders.
constexpr int kLeftTwips = 120;
constexpr int kLabelTopTwips = 60;
constexpr int kSliderTopTwips = 330;
constexpr int kSliderHeightTwips = 2400;
constexpr int kBoxTopTwips = 2850;
constexpr int kBoxWidthTwips = 990;
constexpr int kAreaHeightTwips = 4500;
// Between the widest caption of a column and the next column, in pixels.
constexpr int kCaptionGap = 4;

} // namespace

MixerWindow::MixerWindow(MixerWindowState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("Mixer"));
    setWindowTitle(MixerWindowState::kCaption);
    auto* layout = new QVBoxLayout(this);

    auto* lists = new QHBoxLayout();
    lists->addWidget(new QLabel(QStringLiteral("Mixer :"), this));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // 3000 twips give a 200-pixel minimum width; the 2500 below give 166.
    combo1_->setMinimumWidth(px(3000));
    lists->addWidget(combo1_, 1);
    lists->addWidget(new QLabel(QStringLiteral("Adjust volume for :"), this));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setMinimumWidth(px(2500));
    lists->addWidget(combo2_, 1);
    // Combo3 is hidden and never put in a layout, yet follow() still fills it with the
    // manufacturers.
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->hide();
    layout->addLayout(lists);

    lines_ = new QWidget(this);
    const int columns = MixerWindowState::kLines;
    // Starting size only: the left margin plus one design pitch per line, 300 pixels high;
    // placeColumns later widens it.
    lines_->resize(px(kLeftTwips + columns * MixerWindowState::kColumnTwips), px(kAreaHeightTwips));
    // Index 0 is built as well, so the arrays can be indexed directly by line number 1..kLines.
    for (int n = 0; n <= columns; ++n) {
        auto* slider = new QSlider(Qt::Vertical, lines_);
        slider->setObjectName(QStringLiteral("Slider1_%1").arg(n));
        auto* label = new QLabel(lines_);
        label->setObjectName(QStringLiteral("Label3_%1").arg(n));
        auto* box = new QCheckBox(lines_);
        box->setObjectName(QStringLiteral("Check1_%1").arg(n));
        // Column n starts at kLeftTwips plus n−1 pitches; column 1 sits at 120 twips, which is 8
        // pixels.
        const int left = kLeftTwips + (n - 1) * MixerWindowState::kColumnTwips;
        label->setGeometry(px(left), px(kLabelTopTwips), px(kBoxWidthTwips), px(255));
        // Each slider is 30 by 160 pixels (450 by 2400 twips).
        slider->setGeometry(px(left), px(kSliderTopTwips), px(450), px(kSliderHeightTwips));
        slider->hide();
        label->hide();
        box->hide();
        sliders_[std::size_t(n)] = slider;
        labels_[std::size_t(n)] = label;
        boxes_[std::size_t(n)] = box;
        if (n == 0)
            continue;  // the hidden template
        connect(slider, &QSlider::valueChanged, this, [this, n](int value) {
            // Value changes made while follow() is painting the state are not sent on as operator
            // scrolls.
            if (!following_)
                state_.Slider1_Scroll(n, value);
        });
        // A click is the operator's (MouseUp); the state's own changes arrive blocked.
        connect(box, &QCheckBox::clicked, this,
                [this, n](bool checked) { state_.Mixer_set_mute(n, checked ? 1 : 0); });
    }
    // 31 columns are wider than most screens: the grid scrolls sideways.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(lines_);
    // With resizing off, lines_ keeps the width placeColumns gives it, so a wider grid shows a
    // horizontal scrollbar instead of being squeezed.
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll, 1);
    // Starting size of 933 by 480 pixels; showEvent shrinks it to the available screen area.
    resize(px(14000), px(7200));

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->hide();
    // buildTools creates tools_, so it has to run before tools_ is added to the layout.
    buildTools();
    layout->addWidget(list1_);
    layout->addWidget(tools_);

    hideButton_ = new QPushButton(QStringLiteral("Hide Mixer"), this);
    hideButton_->setObjectName(QStringLiteral("hide_mixer_button"));
    layout->addWidget(hideButton_, 0, Qt::AlignRight);
    // Hiding keeps the window object and its state connections alive.
    connect(hideButton_, &QPushButton::clicked, this, &QWidget::hide);

    // activated fires only on the operator's choice, not on the setCurrentIndex calls follow()
    // makes.
    connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        state_.Mixer_change_device(index);
    });
    connect(combo2_, qOverload<int>(&QComboBox::activated), this, [this](int index) { state_.Combo2_Click(index); });
    // Every state change repaints the whole window.
    connect(&state_, &MixerWindowState::changed, this, &MixerWindow::follow);
    connect(&state_, &MixerWindowState::hideRequested, this, &QWidget::hide);
    connect(&state_, &MixerWindowState::errorAdded, this, [this](const QString& line) {
        // Each new error is appended and made current, so the newest line is the one selected.
        list1_->addItem(line);
        list1_->setCurrentRow(list1_->count() - 1);
    });
    // Operator-started tools only: unattended work never reaches these.
    connect(&state_, &MixerWindowState::messageRequested, this, [this](const QString& text) {
        // While the window is hidden the message is dropped and no box appears.
        if (isVisible())
            QMessageBox::information(this, MixerWindowState::kCaption, text);
    });
    auto* toggleTools = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+T")), this);
    connect(toggleTools, &QShortcut::activated, this, [this] {
        tools_->setVisible(!tools_->isVisible());
        // The error list is shown and hidden together with the tools box.
        list1_->setVisible(tools_->isVisible());
    });
    // Lines already held by the state before this window existed; later ones arrive through
    // errorAdded.
    for (const QString& line : state_.errorLines())
        list1_->addItem(line);
    follow();
}

// Creates the hidden tools box as a two-row grid: five state commands, About, and the two naming
// checkboxes.
void MixerWindow::buildTools()
{
    tools_ = new QGroupBox(this);
    tools_->setObjectName(QStringLiteral("mixer_tools"));
    auto* grid = new QGridLayout(tools_);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), tools_);
    refresh->setObjectName(QStringLiteral("Command2"));
    auto* save = new QPushButton(QStringLiteral("Save soundcard information to a file"), tools_);
    save->setObjectName(QStringLiteral("Command1"));
    auto* enable = new QPushButton(QStringLiteral("Enable simulation function"), tools_);
    enable->setObjectName(QStringLiteral("Command3"));
    auto* disable = new QPushButton(QStringLiteral("Disable simulation function"), tools_);
    disable->setObjectName(QStringLiteral("Command4"));
    auto* settings = new QPushButton(QStringLiteral("Multimedia settings"), tools_);
    settings->setObjectName(QStringLiteral("Command5"));
    auto* about = new QPushButton(QStringLiteral("About"), tools_);
    check4_ = new QCheckBox(QStringLiteral("Use line name"), tools_);
    check4_->setObjectName(QStringLiteral("Check4"));
    check3_ = new QCheckBox(QStringLiteral("Use control name"), tools_);
    check3_->setObjectName(QStringLiteral("Check3"));
    grid->addWidget(refresh, 0, 0);
    grid->addWidget(save, 0, 1);
    grid->addWidget(enable, 0, 2);
    grid->addWidget(disable, 0, 3);
    grid->addWidget(settings, 1, 0);
    grid->addWidget(about, 1, 1);
    grid->addWidget(check4_, 1, 2);
    grid->addWidget(check3_, 1, 3);
    tools_->hide();

    connect(refresh, &QPushButton::clicked, &state_, &MixerWindowState::Command2_Click);
    // The text Command1_Click returns is shown to the operator in an information box.
    connect(save, &QPushButton::clicked, this,
            [this] { QMessageBox::information(this, MixerWindowState::kCaption, state_.Command1_Click()); });
    connect(enable, &QPushButton::clicked, &state_, &MixerWindowState::Command3_Click);
    connect(disable, &QPushButton::clicked, &state_, &MixerWindowState::Command4_Click);
    connect(settings, &QPushButton::clicked, &state_, &MixerWindowState::showMultimediaSettings);
    connect(about, &QPushButton::clicked, this, [this] { state_.CvMixer1().About(); });
    // clicked fires only on the operator's click, so the setChecked calls in follow() do not reach
    // the state.
    connect(check4_, &QCheckBox::clicked, this, [this](bool checked) { state_.setUseLineName(checked); });
    connect(check3_, &QCheckBox::clicked, this, [this](bool checked) { state_.setUseControlName(checked); });
}

void MixerWindow::placeColumns()
{
    // The design's columns are 1000 twips apart; a caption that needs more ("Playback",
    // "Master Mute") widens every column, so each shows its whole words. The grid
    // scrolls sideways as it grows.
    int pitch = px(MixerWindowState::kColumnTwips);
    // Only lines the state marks present widen the pitch. For example, a pitch of 66 pixels and a
    // label whose size hint is 80 give a pitch of 84.
    for (int n = 1; n <= MixerWindowState::kLines; ++n) {
        if (state_.slider(n).present)
            pitch = std::max(pitch, labels_[std::size_t(n)]->sizeHint().width() + kCaptionGap);
        if (state_.box(n).present)
            pitch = std::max(pitch, boxes_[std::size_t(n)]->sizeHint().width() + kCaptionGap);
    }
    // With a pitch of 84, column 1 starts at 8 pixels and column 3 at 8 + 2×84 = 176.
    const auto leftOf = [pitch](int column) { return px(kLeftTwips) + (column - 1) * pitch; };
    for (int n = 1; n <= MixerWindowState::kLines; ++n) {
        QLabel* label = labels_[std::size_t(n)];
        // Labels are one pitch minus the gap wide, so captions in neighbouring columns stay 4
        // pixels apart.
        label->setGeometry(leftOf(n), label->y(), pitch - kCaptionGap, label->height());
        // Sliders are only moved sideways; their width and height stay as built.
        sliders_[std::size_t(n)]->move(leftOf(n), sliders_[std::size_t(n)]->y());
        const MixerWindowState::Box& b = state_.box(n);
        if (b.present) {
            QCheckBox* box = boxes_[std::size_t(n)];
            // A box is placed by its own column, which need not be its line number.
            box->setGeometry(leftOf(b.column), box->y(), pitch - kCaptionGap, box->height());
        }
    }
    // The grid ends where a column after the last line would begin: 8 + kLines × pitch pixels.
    lines_->resize(leftOf(MixerWindowState::kLines + 1), lines_->height());
}

void MixerWindow::showEvent(QShowEvent* event)
{
    // The window fits the screen it opens on (an 800-pixel-high laptop screen too): the
    // line grid scrolls inside it.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The difference between the frame and the client size is the title bar and borders.
        const QSize frame = frameGeometry().size() - size();
        // The client area is clamped so that, with its frame, it fits the available area of the
        // screen.
        resize(std::min(width(), area.width() - frame.width()), std::min(height(), area.height() - frame.height()));
        const QSize outer = size() + frame;
        const QPoint at = visibleWindowPosition(pos(), outer);
        // Whole on the screen; a window larger than the screen can be keeps its top left.
        move(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())),
             std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    }
    QWidget::showEvent(event);
    setWindowTitle(MixerWindowState::kCaption);
    // The state is told the form is active after the base class has handled the show.
    state_.Form_Activate();
}

void MixerWindow::follow()
{
    // Set for the whole repaint so the slider handlers ignore the values set here.
    following_ = true;
    // Refilling the combos emits nothing while these blockers live.
    const QSignalBlocker b1(combo1_), b2(combo2_), b3(combo3_);
    const auto fill = [this](QComboBox* combo, const QStringList& items, int current) {
        combo->clear();
        // While the state has a non-empty listText, the two visible combos show only that one
        // line; Combo3 still gets its full list.
        if (!state_.listText().isEmpty() && combo != combo3_) {
            combo->addItem(state_.listText());
            return;
        }
        combo->addItems(items);
        combo->setCurrentIndex(current);
    };
    fill(combo1_, state_.devices(), state_.currentDevice());
    fill(combo2_, state_.destinations(), state_.currentDestination());
    // Combo3 is selected at the current device index, as Combo1 is.
    fill(combo3_, state_.manufacturers(), state_.currentDevice());

    for (int n = 1; n <= MixerWindowState::kLines; ++n) {
        const MixerWindowState::Slider& s = state_.slider(n);
        QSlider* slider = sliders_[std::size_t(n)];
        // A line's label is shown exactly when its slider is.
        slider->setVisible(s.present);
        labels_[std::size_t(n)]->setVisible(s.present);
        if (s.present) {
            const QSignalBlocker block(slider);
            slider->setRange(s.rangeMin, s.rangeMax);
            // The slider's top is its minimum: 0, full volume.
            slider->setInvertedAppearance(true);
            slider->setValue(s.value);
            slider->setEnabled(s.enabled);
            // The control id travels on the widget as a string property named Tag; the box below
            // does the same.
            slider->setProperty("Tag", QString::number(s.controlId));
            labels_[std::size_t(n)]->setText(s.label);
        }
        const MixerWindowState::Box& b = state_.box(n);
        QCheckBox* box = boxes_[std::size_t(n)];
        box->setVisible(b.present);
        if (b.present) {
            const QSignalBlocker block(box);
            box->setText(b.caption);
            box->setChecked(b.checked);
            box->setProperty("Tag", QString::number(b.controlId));
            const int left = kLeftTwips + (b.column - 1) * MixerWindowState::kColumnTwips;
            // The height below the template top comes from the box's own offset; placeColumns then
            // replaces x and width using the widened pitch.
            box->setGeometry(px(left), px(kBoxTopTwips + b.offsetTwips), px(kBoxWidthTwips), px(300));
        }
    }
    // This runs after every caption is set, since placeColumns measures the new size hints.
    placeColumns();
    {
        const QSignalBlocker b4(check4_), b5(check3_);
        check4_->setChecked(state_.useLineName());
        // Check3 is painted as the inverse of useLineName, so the two boxes read as an either-or
        // pair.
        check3_->setChecked(!state_.useLineName());
    }
    // Cleared so that the operator's later slider moves reach the state again.
    following_ = false;
}

} // namespace zarvo
