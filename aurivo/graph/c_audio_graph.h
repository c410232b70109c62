#pragma once

#include "aurivo/graph/spectrum_bands.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>

class QSettings;

namespace aurivo {

enum AudioGraphStyle : std::int32_t {
    AMPLITUDE_STYLE = 0,
    FREQUENCY_STYLE = 1,
};

enum BorderStyle : std::int32_t {
    StyleNone = 0,
    StyleFixed = 1,
};

// The visualiser control: draws the waveform or a bar spectrum of the last block of
// samples a host handed it, and reports a level through Meter. A host passes
// cPlayer::AudioDataOut() to SetAudioData and calls Display, typically from a timer.
// Colours are colour numbers (RGB with red in the low byte).
class cAudioGraph : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BlockSamples = SpectrumBands::BlockSamples;
    static constexpr int FixedBorderPixels = 2;

    explicit cAudioGraph(QWidget* parent = nullptr);
    ~cAudioGraph() override;

    AudioGraphStyle GraphStyle() const { return graphStyle_; }
    void setGraphStyle(AudioGraphStyle style);
    std::int32_t Bands() const { return bands_; }
    // Taken only from 10 to 100; any other value leaves the bands as they are.
    void setBands(std::int32_t bands);
    std::int32_t BandsSpace() const { return bandsSpace_; }
    void setBandsSpace(std::int32_t space);
    std::int32_t BandsWidth() const { return bandsWidth_; }
    void setBandsWidth(std::int32_t width);
    std::int32_t BackgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::int32_t colour);
    std::int32_t AmplitudeColor() const { return amplitudeColor_; }
    void setAmplitudeColor(std::int32_t colour);
    std::int32_t FreqColor() const { return freqColor_; }
    void setFreqColor(std::int32_t colour);
    aurivo::BorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(aurivo::BorderStyle style);
    WId hWnd() { return winId(); }

    // Persistence: a stored control reads its entries (a missing entry takes its
    // stored-control default, which for BackgroundColor is black, not the new
    // control's grey); writing stores every property and clears the changed mark.
    void ReadProperties(const QSettings& bag);
    void WriteProperties(QSettings& bag);
    bool propertiesChanged() const { return changed_; }

    // Copies BlockSamples samples from `pAudioData` and reports the level of the last
    // Display; returns 0.
    std::int32_t SetAudioData(const std::int16_t* pAudioData);
    void Display();
    std::int32_t ClearGraph();
    std::int32_t Init(const QString& unused = {});
    std::int32_t DeInit() { return 0; }

    // What is drawn, for hosts that save or compare it.
    const QImage& surface() const { return surface_; }
    const std::vector<double>& peaks() const { return spectrum_.peaks(); }

signals:
    void Meter(std::int32_t Meter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void markChanged() { changed_ = true; }
    // Makes the surface the control's size; true when it had to change.
    bool fitSurface();
    void resizeSurface();
    void clearSurface();
    void drawWaveform();
    void drawSpectrum();

    AudioGraphStyle graphStyle_ = FREQUENCY_STYLE;
    std::int32_t bands_ = 50;
    std::int32_t bandsSpace_ = 1;
    std::int32_t bandsWidth_ = 3;
    std::int32_t backgroundColor_ = 0x404040;
    std::int32_t amplitudeColor_ = 0x00FF00;
    std::int32_t freqColor_ = 0x00FF00;
    aurivo::BorderStyle borderStyle_ = StyleNone;
    bool changed_ = false;

    std::array<std::int16_t, BlockSamples> samples_{};
    SpectrumBands spectrum_;
    QImage surface_;
};

} // namespace aurivo
