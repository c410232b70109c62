#pragma once

#include "common/error_log.h"
#include "cvmixer/cv_mixer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

namespace zarvo {

// The mixer window's state and behaviour ("Zarvo Mixer"): the device and destination
// lists, 31 line sliders and 31 line boxes over the controls of the chosen
// destination, the two-second refresh and the component's error list. The window
// only paints it; the macro commands "Mixer Set Volume" and "Mixer Set Mute" act
// through it whether or not the window is shown.
class MixerWindowState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLines = 31;
    static constexpr int kScale = 655;
    static constexpr int kRefreshMs = 2000;
    // Layout in twips: the sliders' column step, the boxes' steps below their slider,
    // and the drop of a box that belongs to no slider.
    static constexpr int kColumnTwips = 1000;
    static constexpr int kStackTwips = 500;
    static constexpr int kLoneBoxTwips = 850;
    static inline const QString kCaption = QStringLiteral("Zarvo Mixer");
    static inline const QString kNoMixer = QStringLiteral("Unable to detect a valid system mixer ");

    // Slider1(n) with its row: maximum, minimum, line, items, item, present.
    struct Slider
    {
        bool present = false;
        int controlId = 0;  // Tag
        int maximum = 0;
        int minimum = 0;
        int lineId = 0;
        int items = 0;
        int item = 0;
        int value = 0;       // the slider's position: 0 at the top is full volume
        int rangeMin = 0;    // the slider's own range
        int rangeMax = 0;
        bool enabled = true; // a meter only shows its level
        QString label;       // Label3(n)
    };

    // Check1(n) with its row: line, items, item, present, and its place.
    struct Box
    {
        bool present = false;
        int controlId = 0;
        int lineId = 0;
        int items = 0;
        int item = 0;
        bool checked = false;
        QString caption;
        int column = 0;       // 1-based column of the slider grid it stands in
        int offsetTwips = 0;  // below the template box's height
    };

    MixerWindowState(const ErrorLog& errorLog, cvmixer::CvMixer::Options mixerOptions, QObject* parent = nullptr);
    ~MixerWindowState() override;

    cvmixer::CvMixer& CvMixer1() { return *mixer_; }

    // Load of the window: the component, the device list and device 0.
    void Form_Load();
    // The first Activate builds the line controls (or shows that there is no mixer).
    void Form_Activate();

    // Combo1 (device), Combo2 (destination), Combo3 (manufacturers, hidden).
    const QStringList& devices() const { return devices_; }
    const QStringList& destinations() const { return destinations_; }
    const QStringList& manufacturers() const { return manufacturers_; }
    int currentDevice() const { return device_; }
    int currentDestination() const { return destination_; }
    // The text the lists show instead of names when there is no mixer.
    const QString& listText() const { return listText_; }

    // Device change (Combo1_Click): the destinations of the device, destination 0.
    void Mixer_change_device(int device);
    // Destination change (Combo2_Click): rebuilds the line controls.
    void Combo2_Click(int destination);
    // Slider change with `value` on the component's scale (655 x the slider value).
    void Mixer_change_slider(int line, int value);
    // The operator moved slider `line` to `sliderValue`.
    void Slider1_Scroll(int line, int sliderValue);
    // Mute change: box `line` set to `value` (1 or 0) and written.
    void Mixer_set_mute(int line, int value);

    // The commands "Mixer Set Volume" and "Mixer Set Mute", fields decoded: device
    // from 0, line from 1. They select the device when it differs, then set the line's
    // slider to 100 - percent (applying 655 x that) or its box. False, doing nothing,
    // when the device is not in the list or the line number is outside 1 to 31.
    bool setLineVolume(int device, int line, int percent);
    bool setLineMute(int device, int line, bool on);

    const Slider& slider(int line) const { return sliders_.at(std::size_t(line)); }
    const Box& box(int line) const { return boxes_.at(std::size_t(line)); }
    bool sliderExists(int line) const { return line >= 1 && line <= kLines && slider(line).present; }
    bool boxExists(int line) const { return line >= 1 && line <= kLines && box(line).present; }

    // "Use line name" (Check4) and "Use control name" (Check3): exclusive.
    bool useLineName() const { return useLineName_; }
    void setUseLineName(bool use);
    void setUseControlName(bool use);

    // Hidden tools: "Refresh", "Save soundcard information to a file", "Enable
    // simulation function", "Disable simulation function", "Multimedia settings".
    void Command2_Click();
    // The message to show: four lines on success, the error text otherwise.
    QString Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void showMultimediaSettings();

    // List1: one line per component error.
    const QStringList& errorLines() const { return errorLines_; }

    // Timer1: the two-second refresh of every slider and box from the component.
    QTimer& Timer1() { return timer_; }
    void Timer1_Timer();

signals:
    // Lists, sliders or boxes changed: the window repaints from the state.
    void changed();
    void errorAdded(const QString& line);
    // "Hide Mixer" and the simulation switches take the window away.
    void hideRequested();
    // The component asks to show a message or its information to the operator.
    void messageRequested(const QString& text);

private:
    void loadMixer();
    void fillDevices();
    void buildLineControls();
    void placeBoxes();
    // The macro commands' first step: false when the device or line number is out of
    // range, otherwise the device is the window's current one.
    bool selectDeviceForLine(int device, int line);
    int sliderPosition(const Slider& s, int left) const;
    void onReturnError(int code, const QString& description);

    const ErrorLog& errorLog_;
    cvmixer::CvMixer::Options mixerOptions_;
    std::unique_ptr<cvmixer::CvMixer> mixer_;
    QStringList devices_;
    QStringList destinations_;
    QStringList manufacturers_;
    QString listText_;
    int device_ = -1;
    int destination_ = -1;
    bool activated_ = false;
    bool useLineName_ = true;
    std::array<Slider, kLines + 1> sliders_{};  // 0 is the hidden template
    std::array<Box, kLines + 1> boxes_{};
    QStringList errorLines_;
    QTimer timer_;
};

} // namespace zarvo
