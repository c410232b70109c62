#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace zarvo {

class MixerWindowState;

// The mixer window `Mixer` ("Zarvo Mixer"): paints the mixer state and hands the
// operator's moves to it. Sliders stand 1000 twips apart with their label above and
// their boxes below; the diagnostic tools and the error list stay hidden until
// Ctrl+Shift+T shows them.
class MixerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MixerWindow(MixerWindowState& state, QWidget* parent = nullptr);

    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QComboBox* Combo3() const { return combo3_; }
    QSlider* Slider1(int n) const { return sliders_.at(std::size_t(n)); }
    QLabel* Label3(int n) const { return labels_.at(std::size_t(n)); }
    QCheckBox* Check1(int n) const { return boxes_.at(std::size_t(n)); }
    QListWidget* List1() const { return list1_; }
    QPushButton* hideMixerButton() const { return hideButton_; }
    QGroupBox* tools() const { return tools_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();
    void placeColumns();
    void buildTools();

    MixerWindowState& state_;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QWidget* lines_ = nullptr;
    std::array<QSlider*, 32> sliders_{};
    std::array<QLabel*, 32> labels_{};
    std::array<QCheckBox*, 32> boxes_{};
    QListWidget* list1_ = nullptr;
    QPushButton* hideButton_ = nullptr;
    QGroupBox* tools_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    bool following_ = false;
};

} // namespace zarvo
