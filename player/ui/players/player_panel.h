#pragma once

#include "player/models/window_colours.h"

#include <QFrame>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QTimeEdit;

namespace zarvo {

class PlayerDropTarget;
class Players;

// Player 1 or Player 2 as the main window shows it: seven rows, the transport, the
// two position sliders with their "Fade" buttons, the options frame, the end and
// remain read-outs and the talk-time box. It paints what Players computes and hands
// every click straight to it.
class PlayerPanel : public QFrame
{
    Q_OBJECT
public:
    PlayerPanel(Players& players, int player, QWidget* parent = nullptr);

    int player() const { return player_; }
    // Paints every row and read-out from the current state.
    void refresh();
    // Where drops on the rows go; without one the rows take no drops.
    void setDropTarget(PlayerDropTarget* target) { dropTarget_ = target; }

    // "Bold Player Fonts": the reference, description, remaining, start-time and status
    // cells of every row.
    void setBoldFonts(bool bold);
    // The colour settings' player areas; an area without a colour keeps the design's.
    struct AreaColours
    {
        std::optional<ColourNumber> back;
        std::optional<ColourNumber> text;
        std::optional<ColourNumber> titlesBack;
        std::optional<ColourNumber> titlesText;
    };
    void setAreaColours(const AreaColours& colours);
    // "Simple Mode" hides "Save", "Load" and the auto start (box and pickers) of the
    // options frame; the frame and its "Options" box stay.
    void setSimpleMode(bool on);
    QCheckBox* optionsCheck() const { return optionsCheck_; }
    // The column titles (a drag over them scrolls up) and the footer labels (a drag
    // over them scrolls down).
    const std::vector<QLabel*>& titleLabels() const { return titleLabels_; }
    const std::vector<QLabel*>& footerLabels() const { return footerLabels_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // "Save" and "Load" of the options frame: the program list files.
    void saveRequested(int player);
    void loadRequested(int player);
    // "Load  Append": a file added to the end without clearing the player.
    void appendRequested(int player);

private:
    struct Row
    {
        QPushButton* select = nullptr;
        QLabel* reference = nullptr;
        QLabel* description = nullptr;
        QLabel* remaining = nullptr;
        QLabel* startTime = nullptr;
        QLabel* status = nullptr;
        QPushButton* properties = nullptr;
    };

    void buildRows(QGridLayout* grid);
    void paintRow(int rowOfPlayer);
    void applyTalkBoxSize();
    void placeTalkBox();
    // While a row's "<" is held: the information frame with the row's description.
    void showInformation(int rowOfPlayer, const QString& text);
    void autoStartEdited();

    Players& players_;
    int player_;
    PlayerDropTarget* dropTarget_ = nullptr;
    std::array<Row, 7> rows_{};
    QScrollBar* scroll_ = nullptr;
    std::array<QSlider*, 2> sliders_{};
    QLineEdit* talkTime_ = nullptr;
    QWidget* talkArea_ = nullptr;
    QLabel* endDate_ = nullptr;
    QLabel* endTime_ = nullptr;
    QLabel* remain_ = nullptr;
    QLabel* information_ = nullptr;
    QFrame* options_ = nullptr;
    QCheckBox* optionsCheck_ = nullptr;
    std::vector<QLabel*> titleLabels_;
    std::vector<QLabel*> footerLabels_;
    QPushButton* save_ = nullptr;
    QPushButton* load_ = nullptr;
    QCheckBox* mute_ = nullptr;
    QCheckBox* autoStart_ = nullptr;
    QDateEdit* autoStartDate_ = nullptr;
    QTimeEdit* autoStartTime_ = nullptr;
    bool painting_ = false;
};

} // namespace zarvo
