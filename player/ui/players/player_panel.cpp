/*
 * Builds one player's panel: seven screen rows, the transport buttons, two position sliders, the
 * footer read-outs, a talk-time box and a hidden options frame. Every click and drag goes to
 * Players, keyed by this player's number, by a global slider index or by a screen row. Painting
 * runs the other way: Players emits playerChanged, and refresh pulls the player's state and each
 * row's view back into the widgets. While refresh runs, painting_ is set so that the scroll bar
 * and the auto-start controls do not send the values it writes back to Players. Screen rows are
 * numbered 7 * player + r, so player 0 owns rows 0 to 6 and player 1 owns rows 7 to 13.
 */
#include "player/ui/players/player_panel.h"

#include "player/players/player_drop_target.h"
#include "player/players/players.h"
#include "player/ui/control_drag_label.h"
#include "common/ui/colour_number.h"
#include "player/ui/paint_area.h"
#include "player/ui/window_drop.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSize>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace zarvo {

namespace {

// 15 twips make a pixel.
constexpr int px(int twips) { return twips / 15; }
// Pixel height of every row cell and of the select and "<" buttons, so that all seven grid columns
// line up.
constexpr int kRowHeight = 18;
// The talk box at its largest, in twips.
constexpr QSize kEnlargedTalkTwips(2100, 975);
// Dynamic property carried by each row cell; eventFilter reads it to learn which screen row a drop
// landed on, and widgets without it are not treated as rows.
constexpr char kScreenRowProperty[] = "screenRow";

// A cell of a screen row: dragged, it names itself and its row; rows take drops.
QLabel* cell(QWidget* parent, const QString& name, int screenRow)
{
    auto* label = new ControlDragLabel(name, parent, screenRow);
    // Drops are accepted here but handled by the panel's eventFilter, which buildRows installs on
    // every cell.
    label->setAcceptDrops(true);
    label->setProperty(kScreenRowProperty, screenRow);
    // Auto fill lets the Window colour set by paintCell show as the cell's background.
    label->setAutoFillBackground(true);
    label->setFixedHeight(kRowHeight);
    return label;
}

// Sets both the Window and the Button roles, so the same colours reach the labels and the select
// button alike. Only Window and WindowText are compared, because the Button roles are always
// written together with them.
void paintCell(QWidget* widget, const QColor& back, const QColor& text)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Window) == back && palette.color(QPalette::WindowText) == text)
        return;  // repaint a cell only when its colour changes
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

} // namespace

// Builds the whole panel once, then calls refresh so the widgets show the current state before the
// first playerChanged arrives.
PlayerPanel::PlayerPanel(Players& players, int player, QWidget* parent)
    : QFrame(parent), players_(players), player_(player)
{
    // Object names are one-based, so player 0 becomes "Player1".
    setObjectName(QStringLiteral("Player%1").arg(player + 1));
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    auto* listArea = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    buildRows(grid);
    listArea->addLayout(grid, 1);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("Player_scroll"));
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        // refresh sets the range and value itself; without this guard, each repaint would send the
        // value back to Players as if the operator had scrolled.
        if (!painting_)
            players_.Player_scroll_Change(player_, value);
    });
    listArea->addWidget(scroll_);
    outer->addLayout(listArea);

    // The information frame floats over the rows while a row's "<" is held, so
    // showing it moves nothing.
    information_ = new QLabel(this);
    information_->setObjectName(QStringLiteral("information"));
    information_->setFrameShape(QFrame::Box);
    information_->setAutoFillBackground(true);
    information_->hide();

    // Below the rows: the transport, the sliders and the read-outs on the left, the
    // talk box in a column of its own on the right, as big as the box at its
    // largest, so no size of the box covers anything the presenter reads.
    auto* lower = new QHBoxLayout;
    auto* controls = new QVBoxLayout;
    controls->setSpacing(2);
    lower->addLayout(controls, 1);
    auto* buttons = new QHBoxLayout;
    // Each button's object name is its caption. The panel is the connection's context, so clicks
    // stop reaching Players once the panel is destroyed.
    auto addButton = [&](const QString& text, auto action) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(text);
        // As wide as the caption needs rather than the style's usual minimum, so the
        // talk box's column fits beside the transport within the window's width.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 16);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    // The transport buttons pass the player number, not a screen row.
    addButton(QStringLiteral("<<Program>>"), [this] { players_.Program_button_Click(player_); });
    addButton(QStringLiteral("<<Break>>"), [this] { players_.Break_button_Click(player_); });
    addButton(QStringLiteral("Play"), [this] { players_.Play_button_Click(player_); });
    addButton(QStringLiteral("Pause"), [this] { players_.Pause_button_Click(player_); });
    addButton(QStringLiteral("Stop"), [this] { players_.Stop_button_Click(player_); });
    addButton(QStringLiteral("Next"), [this] { players_.Next_Track_button_Click(player_); });
    addButton(QStringLiteral("Clear"), [this] { players_.Clear_button_Click(player_); });
    controls->addLayout(buttons);

    auto* sliderLine = new QHBoxLayout;
    // Sliders are numbered across both players as 2 * player + i, so player 1 owns sliders 2 and
    // 3, and each "Fade" button shares its slider's index.
    for (int i = 0; i < 2; ++i) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("progressbar1_%1").arg(2 * player + i));
        const int index = 2 * player + i;
        // Only sliderMoved is connected, so the setValue calls in refresh do not feed back. Values
        // are in tenths, so a slider at 125 sends 12.5.
        connect(slider, &QSlider::sliderMoved, this, [this, index](int value) {
            players_.progressbar1_Scroll(index, value / 10.0);
        });
        sliders_[size_t(i)] = slider;
        auto* fade = new QPushButton(QStringLiteral("Fade"), this);
        fade->setObjectName(QStringLiteral("Fade_out_track_%1").arg(index));
        connect(fade, &QPushButton::clicked, this, [this, index] { players_.Fade_out_track_Click(index); });
        sliderLine->addWidget(slider, 1);
        sliderLine->addWidget(fade);
    }
    controls->addLayout(sliderLine);

    auto* bottom = new QHBoxLayout;
    optionsCheck_ = new QCheckBox(QStringLiteral("Options"), this);
    optionsCheck_->setObjectName(QStringLiteral("player_options_check"));
    bottom->addWidget(optionsCheck_);
    auto* endLabel = new QLabel(QStringLiteral("End >>"), this);
    bottom->addWidget(endLabel);
    endDate_ = new QLabel(this);
    endDate_->setObjectName(QStringLiteral("End_tracks_date"));
    endTime_ = new QLabel(this);
    endTime_->setObjectName(QStringLiteral("End_tracks_time"));
    bottom->addWidget(endDate_);
    bottom->addWidget(endTime_);
    remain_ = new QLabel(this);
    remain_->setObjectName(QStringLiteral("Track_end_time"));
    bottom->addWidget(remain_);
    auto* remainLabel = new QLabel(QStringLiteral("<<Remain"), this);
    bottom->addWidget(remainLabel);
    bottom->addStretch(1);
    // eventFilter compares watched objects against this list; a drag over any of these five labels
    // scrolls the rows down.
    footerLabels_ = {endLabel, endDate_, endTime_, remain_, remainLabel};
    for (QLabel* label : footerLabels_) {
        label->setAcceptDrops(true);
        label->installEventFilter(this);
    }
    talkArea_ = new QWidget(this);
    talkArea_->setObjectName(QStringLiteral("Talk_Time_area"));
    // The column is fixed at the enlarged size: 2100 by 975 twips is 140 by 65 pixels, so every
    // talk-box size fits inside it.
    talkArea_->setFixedSize(px(kEnlargedTalkTwips.width()), px(kEnlargedTalkTwips.height()));
    talkTime_ = new QLineEdit(talkArea_);
    talkTime_->setObjectName(QStringLiteral("Talk_Time_display"));
    // Read-only, because the talk time is written only by refresh.
    talkTime_->setReadOnly(true);
    talkTime_->setAlignment(Qt::AlignCenter);
    QPalette talkPalette = talkTime_->palette();
    talkPalette.setColor(QPalette::Text, Qt::red);
    talkTime_->setPalette(talkPalette);
    controls->addLayout(bottom);
    // The column sits at the bottom, level with the footer read-outs.
    lower->addWidget(talkArea_, 0, Qt::AlignBottom);
    outer->addLayout(lower);

    options_ = new QFrame(this);
    options_->setObjectName(QStringLiteral("Player_options"));
    options_->setFrameShape(QFrame::StyledPanel);
    auto* optionsLayout = new QHBoxLayout(options_);
    optionsLayout->setContentsMargins(2, 1, 2, 1);
    // Its place is kept while it is hidden, so ticking "Options" moves no row.
    QSizePolicy optionsPolicy = options_->sizePolicy();
    optionsPolicy.setRetainSizeWhenHidden(true);
    options_->setSizePolicy(optionsPolicy);
    save_ = new QPushButton(QStringLiteral("Save"), options_);
    load_ = new QPushButton(QStringLiteral("Load"), options_);
    connect(save_, &QPushButton::clicked, this, [this] { emit saveRequested(player_); });
    connect(load_, &QPushButton::clicked, this, [this] { emit loadRequested(player_); });
    auto* append = new QPushButton(QStringLiteral("Load  Append"), options_);
    // Of the options buttons, only this one's object name carries the player number.
    append->setObjectName(QStringLiteral("Load_append_%1").arg(player_));
    connect(append, &QPushButton::clicked, this, [this] { emit appendRequested(player_); });
    mute_ = new QCheckBox(QStringLiteral("Mute"), options_);
    mute_->setObjectName(QStringLiteral("Mute_player"));
    // clicked fires only on a user action, so setChecked in refresh does not send the mute state
    // back.
    connect(mute_, &QCheckBox::clicked, this, [this](bool on) { players_.Mute_player_Click(player_, on); });
    autoStart_ = new QCheckBox(QStringLiteral("Auto Start"), options_);
    autoStartDate_ = new QDateEdit(options_);
    autoStartDate_->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    autoStartTime_ = new QTimeEdit(options_);
    autoStartTime_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The player lock finds its guarded controls by these names.
    autoStart_->setObjectName(QStringLiteral("AutoStart"));
    autoStartDate_->setObjectName(QStringLiteral("Auto_start_date"));
    autoStartTime_->setObjectName(QStringLiteral("Auto_Start_time"));
    // dateChanged and timeChanged also fire when refresh sets the pickers, which is why
    // autoStartEdited checks painting_.
    connect(autoStart_, &QCheckBox::clicked, this, &PlayerPanel::autoStartEdited);
    connect(autoStartDate_, &QDateEdit::dateChanged, this, &PlayerPanel::autoStartEdited);
    connect(autoStartTime_, &QTimeEdit::timeChanged, this, &PlayerPanel::autoStartEdited);
    for (QWidget* w : std::initializer_list<QWidget*>{save_, load_, append, mute_, autoStart_, autoStartDate_, autoStartTime_})
        optionsLayout->addWidget(w);
    // Hidden until "Options" is ticked; the toggled connection below keeps the frame in step with
    // the box.
    options_->hide();
    outer->addWidget(options_);
    connect(optionsCheck_, &QCheckBox::toggled, this, [this](bool on) { options_->setVisible(on); });

    // playerChanged is emitted with a player number, and each panel repaints only for its own.
    connect(&players_, &Players::playerChanged, this, [this](int changed) {
        if (changed == player_)
            refresh();
    });
    refresh();
}

// Grid row 0 holds the six column titles. Grid rows 1 to 7 hold the player's seven screen rows,
// each with its select button, five cells and "<" button in columns 0 to 6.
void PlayerPanel::buildRows(QGridLayout* grid)
{
    // The first title is empty and stands over the select buttons; the "<" column has no title.
    const QStringList titles{QString(), QStringLiteral("Ref"), QStringLiteral("Description"),
                             QStringLiteral("Remaining"), QStringLiteral("Start Time"), QStringLiteral("Status")};
    for (int c = 0; c < titles.size(); ++c) {
        auto* title = new QLabel(titles[c], this);
        title->setObjectName(QStringLiteral("Label1_%1").arg(c));
        title->setAcceptDrops(true);
        // Titles are watched by eventFilter, so a drag over them scrolls the rows up.
        title->installEventFilter(this);
        titleLabels_.push_back(title);
        grid->addWidget(title, 0, c);
    }
    for (int r = 0; r < 7; ++r) {
        Row& row = rows_[size_t(r)];
        // For example, player 1 with r = 2 gives screen row 9.
        const int screenRow = 7 * player_ + r;
        row.select = new QPushButton(this);
        row.select->setObjectName(QStringLiteral("Select_Track_%1").arg(screenRow));
        row.select->setFixedSize(22, kRowHeight);
        row.select->setAutoFillBackground(true);
        connect(row.select, &QPushButton::clicked, this, [this, screenRow] {
            // The modifiers are read at the moment of the click. Shift wins when both Shift and
            // Ctrl are held.
            const auto modifiers = QApplication::keyboardModifiers();
            const RowClick click = modifiers & Qt::ShiftModifier     ? RowClick::Shift
                                   : modifiers & Qt::ControlModifier ? RowClick::Ctrl
                                                                     : RowClick::Plain;
            players_.Select_Track_Click(screenRow, click);
        });
        row.reference = cell(this, QStringLiteral("ref_number"), screenRow);
        row.description = cell(this, QStringLiteral("song_description"), screenRow);
        // 3600 twips gives a minimum width of 240 pixels.
        row.description->setMinimumWidth(px(3600));
        row.remaining = cell(this, QStringLiteral("remaining_time"), screenRow);
        row.startTime = cell(this, QStringLiteral("Duration"), screenRow);
        row.status = cell(this, QStringLiteral("status"), screenRow);
        for (QLabel* label : {row.reference, row.description, row.remaining, row.startTime, row.status})
            label->installEventFilter(this);
        row.properties = new QPushButton(QStringLiteral("<"), this);
        row.properties->setObjectName(QStringLiteral("Track_properties_%1").arg(screenRow));
        row.properties->setFixedSize(22, kRowHeight);
        // The frame is shown on press and hidden on release, so it stays only while "<" is held.
        // trackInformation is asked again on every press.
        connect(row.properties, &QPushButton::pressed, this, [this, r, screenRow] {
            showInformation(r, players_.trackInformation(screenRow));
        });
        connect(row.properties, &QPushButton::released, this, [this] { information_->hide(); });
        const int gridRow = r + 1;
        grid->addWidget(row.select, gridRow, 0);
        grid->addWidget(row.reference, gridRow, 1);
        grid->addWidget(row.description, gridRow, 2);
        grid->addWidget(row.remaining, gridRow, 3);
        grid->addWidget(row.startTime, gridRow, 4);
        grid->addWidget(row.status, gridRow, 5);
        grid->addWidget(row.properties, gridRow, 6);
    }
    // Only the description column takes the spare width.
    grid->setColumnStretch(2, 1);
}

// Asks Players for the row's view by screen row and writes its texts. Both colour numbers are
// resolved against the panel's current palette, and the "<" button is not painted.
void PlayerPanel::paintRow(int rowOfPlayer)
{
    Row& row = rows_[size_t(rowOfPlayer)];
    const PlayerRowView view = players_.rowView(7 * player_ + rowOfPlayer);
    const QColor back = colourFromNumber(view.backColour, palette());
    const QColor text = colourFromNumber(view.textColour, palette());
    row.select->setText(view.selectCaption);
    row.reference->setText(view.reference);
    row.description->setText(view.description);
    row.remaining->setText(view.remaining);
    row.startTime->setText(view.startTime);
    row.status->setText(view.status);
    for (QWidget* w : std::initializer_list<QWidget*>{row.select, row.reference, row.description, row.remaining,
                                                      row.startTime, row.status})
        paintCell(w, back, text);
}

// The sizes in pixels are: Enlarged 140 by 65 at 37 pt, Reduced 85 by 26 at 12 pt, and Normal 109
// by 23 at 10.5 pt; all fit inside the fixed talk column.
void PlayerPanel::applyTalkBoxSize()
{
    QFont font = talkTime_->font();
    switch (players_.state(player_).talkBoxSize) {
    case TalkBoxSize::Enlarged:
        talkTime_->setFixedSize(px(kEnlargedTalkTwips.width()), px(kEnlargedTalkTwips.height()));
        font.setPointSizeF(37);
        break;
    case TalkBoxSize::Reduced:
        talkTime_->setFixedSize(px(1275), px(390));
        font.setPointSizeF(12);
        break;
    case TalkBoxSize::Normal:
        talkTime_->setFixedSize(px(1635), px(345));
        font.setPointSizeF(10.5);
        break;
    }
    // The font is set only when it differs, because refresh calls this on every change.
    if (talkTime_->font() != font)
        talkTime_->setFont(font);
    // Moved after each resize, because the box's corner position depends on its size.
    placeTalkBox();
}

// For example, the Normal box in the 140 by 65 column lands at (31, 42).
void PlayerPanel::placeTalkBox()
{
    // Every size stands in the bottom right corner of its column.
    talkTime_->move(talkArea_->width() - talkTime_->width(), talkArea_->height() - talkTime_->height());
}

void PlayerPanel::showInformation(int rowOfPlayer, const QString& text)
{
    // Empty text hides the frame rather than showing an empty box.
    if (text.isEmpty()) {
        information_->hide();
        return;
    }
    // One line over the row's description, the width of the description column.
    const QRect description = rows_[size_t(rowOfPlayer)].description->geometry();
    information_->setText(text);
    // The height comes from the label's own size hint, so one line fits, while the width matches
    // the description cell.
    information_->setGeometry(description.left(), description.top(), description.width(),
                              information_->sizeHint().height());
    information_->show();
    // Raised so it draws above the row cells, which were created before it.
    information_->raise();
}

void PlayerPanel::refresh()
{
    // painting_ stays set for the whole repaint, so handlers reached through the setters below
    // ignore the values they see.
    painting_ = true;
    const PlayerState& st = players_.state(player_);
    // The range is set before the value so the new value is not clamped to the old range.
    scroll_->setRange(0, st.scrollMaximum);
    scroll_->setValue(st.scrollValue);
    for (int r = 0; r < 7; ++r)
        paintRow(r);
    for (int i = 0; i < 2; ++i) {
        // The state is multiplied by ten, the inverse of the division in the sliderMoved handler,
        // so 12.5 becomes 125.
        sliders_[size_t(i)]->setRange(0, int(st.sliderMaximum[size_t(i)] * 10));
        // A slider the operator is dragging keeps its handle under the mouse; only its range is
        // updated.
        if (!sliders_[size_t(i)]->isSliderDown())
            sliders_[size_t(i)]->setValue(int(st.sliderValue[size_t(i)] * 10));
    }
    endDate_->setText(st.End_tracks_date);
    endTime_->setText(st.End_tracks_time);
    remain_->setText(st.Track_end_time);
    talkTime_->setText(st.Talk_Time_display);
    applyTalkBoxSize();
    mute_->setChecked(st.Mute_player);
    autoStart_->setChecked(st.AutoStart);
    // An invalid date leaves the picker's previous date in place.
    if (st.Auto_start_date.isValid())
        autoStartDate_->setDate(st.Auto_start_date);
    autoStartTime_->setTime(st.Auto_Start_time);
    painting_ = false;
}

// All three auto-start values are sent together, whichever control changed.
void PlayerPanel::autoStartEdited()
{
    if (painting_)
        return;
    players_.setAutoStart(player_, autoStart_->isChecked(), autoStartDate_->date(), autoStartTime_->time());
}

// Only the five label cells of each row change; the select and "<" buttons keep their fonts, and a
// font is set only when its weight differs.
void PlayerPanel::setBoldFonts(bool bold)
{
    for (Row& row : rows_) {
        for (QLabel* cellLabel : {row.reference, row.description, row.remaining, row.startTime, row.status}) {
            QFont font = cellLabel->font();
            if (font.bold() != bold) {
                font.setBold(bold);
                cellLabel->setFont(font);
            }
        }
    }
}

void PlayerPanel::setAreaColours(const AreaColours& colours)
{
    paintArea(this, colours.back, colours.text);
    paintArea(autoStart_, colours.back, std::nullopt);
    // The titles take their own colour pair, separate from the panel's.
    for (QLabel* title : titleLabels_)
        paintArea(title, colours.titlesBack, colours.titlesText);
    // Rows keep the colours of their tracks.
    for (int r = 0; r < 7; ++r)
        paintRow(r);
}

void PlayerPanel::setSimpleMode(bool on)
{
    // Only the program-file buttons and the auto start go; "Options", "Mute" and
    // "Load  Append" stay as the presenter left them.
    for (QWidget* w : std::initializer_list<QWidget*>{save_, load_, autoStart_, autoStartDate_, autoStartTime_})
        w->setVisible(!on);
}

// Watched objects fall into three groups: titles and footer labels scroll the rows on a drag, row
// cells pass drops on by screen row, and anything else goes to the base class.
bool PlayerPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Dragging over the titles or the footer scrolls the rows (when the settings allow).
    const auto label = std::find(titleLabels_.begin(), titleLabels_.end(), watched);
    const bool isTitle = label != titleLabels_.end();
    const bool isFooter = std::find(footerLabels_.begin(), footerLabels_.end(), watched) != footerLabels_.end();
    if (isTitle || isFooter) {
        if (event->type() == QEvent::DragEnter) {
            // Accepting the enter is needed for DragMove events to follow.
            static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::DragMove) {
            // The scroll call runs on every DragMove, so holding a drag over a title keeps
            // scrolling up.
            isTitle ? players_.Scroll_display_up(player_) : players_.Scroll_display_down(player_);
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            // A drop on a title or footer label is refused but still consumed.
            event->ignore();
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }
    const QVariant screenRow = watched->property(kScreenRowProperty);
    // Cells without the property, or a panel with no drop target, fall through, so the rows take
    // no drops until setDropTarget is called.
    if (!screenRow.isValid() || !dropTarget_)
        return QFrame::eventFilter(watched, event);
    const int row = screenRow.toInt();
    // One callback gets a ControlDrag and the other plain text; both go to the drop target with
    // the screen row. When handleWindowDrop returns false, the base filter decides.
    return handleWindowDrop(event, {[&](const ControlDrag& source) { dropTarget_->Drag_and_drop_to_player(row, source); },
                                    [&](const QString& text) { dropTarget_->OLE_drag_drop_player(row, text); }})
           || QFrame::eventFilter(watched, event);
}

} // namespace zarvo
