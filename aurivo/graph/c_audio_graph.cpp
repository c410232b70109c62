/*
 * Implements the visualiser widget. Setters mark the control changed, and the background and
 * border setters refill the off-screen surface at once. ReadProperties and WriteProperties move
 * the same eight entries to and from a QSettings. SetAudioData copies one block into samples_;
 * Display either draws the waveform from it or feeds it to SpectrumBands and draws bars from the
 * resulting peaks. All drawing goes into the RGB32 image surface_, sized to the widget less any
 * border, and paintEvent only copies that image inside the border.
 */
#include "aurivo/graph/c_audio_graph.h"

#include "aurivo/graph/waveform_path.h"
#include "common/ui/colour_number.h"

#include <QPainter>
#include <QSettings>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace aurivo {

namespace {

QColor colour(std::int32_t number)
{
    return zarvo::colourFromNumber(number);
}

// toInt's ok flag tells a missing or non-numeric entry from a stored 0, and only those fall back
// to `missing`.
std::int32_t storedInt(const QSettings& bag, const char* key, std::int32_t missing)
{
    bool ok = false;
    const std::int32_t value = bag.value(QLatin1String(key)).toInt(&ok);
    return ok ? value : missing;
}

} // namespace

cAudioGraph::cAudioGraph(QWidget* parent) : QWidget(parent)
{
    // Lets Qt skip erasing the background, since paintEvent covers the inside with the surface
    // image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    clearSurface();
}

cAudioGraph::~cAudioGraph() = default;

void cAudioGraph::setGraphStyle(AudioGraphStyle style)
{
    graphStyle_ = style;
    markChanged();
}

void cAudioGraph::setBands(std::int32_t bands)
{
    if (bands < 10 || bands > 100)
        return;
    bands_ = bands;
    markChanged();
}

void cAudioGraph::setBandsSpace(std::int32_t space)
{
    bandsSpace_ = space;
    markChanged();
}

void cAudioGraph::setBandsWidth(std::int32_t width)
{
    bandsWidth_ = width;
    markChanged();
}

void cAudioGraph::setBackgroundColor(std::int32_t colourNumber)
{
    backgroundColor_ = colourNumber;
    markChanged();
    // Colour and border changes refill the surface straight away; the other settings show at the
    // next Display.
    clearSurface();
}

void cAudioGraph::setAmplitudeColor(std::int32_t colourNumber)
{
    amplitudeColor_ = colourNumber;
    markChanged();
}

void cAudioGraph::setFreqColor(std::int32_t colourNumber)
{
    freqColor_ = colourNumber;
    markChanged();
}

void cAudioGraph::setBorderStyle(aurivo::BorderStyle style)
{
    borderStyle_ = style;
    markChanged();
    clearSurface();
}

void cAudioGraph::ReadProperties(const QSettings& bag)
{
    // The stored number is cast without a range check, and Display draws only for 0 and 1.
    graphStyle_ = AudioGraphStyle(storedInt(bag, "GraphStyle", FREQUENCY_STYLE));
    const std::int32_t bands = storedInt(bag, "Bands", 50);
    // Unlike setBands, an out-of-range stored count does not keep the old value but falls back to
    // 50.
    bands_ = bands >= 10 && bands <= 100 ? bands : 50;
    bandsSpace_ = storedInt(bag, "BandsSpace", 1);
    bandsWidth_ = storedInt(bag, "BandsWidth", 3);
    backgroundColor_ = storedInt(bag, "BackgroundColor", 0);
    amplitudeColor_ = storedInt(bag, "AmplitudeColor", 0x00FF00);
    freqColor_ = storedInt(bag, "FreqColor", 0x00FF00);
    // Any stored value other than StyleFixed reads as StyleNone.
    borderStyle_ = storedInt(bag, "BorderStyle", StyleNone) == StyleFixed ? StyleFixed : StyleNone;
    clearSurface();
}

void cAudioGraph::WriteProperties(QSettings& bag)
{
    bag.setValue(QStringLiteral("GraphStyle"), std::int32_t(graphStyle_));
    bag.setValue(QStringLiteral("Bands"), bands_);
    bag.setValue(QStringLiteral("BandsSpace"), bandsSpace_);
    bag.setValue(QStringLiteral("BandsWidth"), bandsWidth_);
    bag.setValue(QStringLiteral("BackgroundColor"), backgroundColor_);
    bag.setValue(QStringLiteral("AmplitudeColor"), amplitudeColor_);
    bag.setValue(QStringLiteral("FreqColor"), freqColor_);
    bag.setValue(QStringLiteral("BorderStyle"), std::int32_t(borderStyle_));
    changed_ = false;
}

std::int32_t cAudioGraph::SetAudioData(const std::int16_t* pAudioData)
{
    // With a null pointer the previous block stays, and the meter signal still goes out; the copy
    // is 1024 samples, 2048 bytes.
    if (pAudioData)
        std::memcpy(samples_.data(), pAudioData, sizeof(samples_));
    emit Meter(spectrum_.meter());
    return 0;
}

void cAudioGraph::Display()
{
    // The amplitude style still updates the spectrum after drawing, so the peaks and meter keep
    // moving; the frequency style updates first so the bars show the newest block.
    if (graphStyle_ == AMPLITUDE_STYLE) {
        drawWaveform();
        spectrum_.update(samples_.data(), bands_);
    } else if (graphStyle_ == FREQUENCY_STYLE) {
        spectrum_.update(samples_.data(), bands_);
        drawSpectrum();
    }
}

std::int32_t cAudioGraph::ClearGraph()
{
    clearSurface();
    return 0;
}

std::int32_t cAudioGraph::Init(const QString& /*unused*/)
{
    clearSurface();
    return 0;
}

bool cAudioGraph::fitSurface()
{
    // The control's size, not the last resize event: a hidden control hears of its
    // size only when it is shown or grabbed.
    const int border = borderStyle_ == StyleFixed ? FixedBorderPixels : 0;
    // Clamped at 0, so a widget smaller than its border gets an empty, null image, which the
    // drawing methods skip.
    const QSize size(std::max(0, width() - 2 * border), std::max(0, height() - 2 * border));
    if (surface_.size() == size)
        return false;
    // A new image's pixels are undefined until filled; resizeSurface and clearSurface both fill it
    // after a change.
    surface_ = QImage(size, QImage::Format_RGB32);
    return true;
}

void cAudioGraph::resizeSurface()
{
    // Only a real size change wipes the picture, so a resize event at the same size keeps what was
    // drawn.
    if (fitSurface())
        clearSurface();
}

void cAudioGraph::clearSurface()
{
    // Fitting first keeps the fill at the current size even when no resize event has arrived;
    // update then schedules a repaint.
    fitSurface();
    surface_.fill(colour(backgroundColor_));
    update();
}

void cAudioGraph::drawWaveform()
{
    // Each frame starts from a blank surface; the line is not drawn over the previous one.
    clearSurface();
    if (surface_.isNull())
        return;
    const std::vector<QPoint> points = waveformPath(samples_.data(), surface_.width(), surface_.height());
    QPainter painter(&surface_);
    painter.setPen(colour(amplitudeColor_));
    painter.drawPolyline(points.data(), int(points.size()));
}

void cAudioGraph::drawSpectrum()
{
    clearSurface();
    if (surface_.isNull())
        return;
    QPainter painter(&surface_);
    const int h = surface_.height();
    const std::vector<double>& peaks = spectrum_.peaks();
    for (int b = 0; b < int(peaks.size()); ++b) {
        // Bars start one pixel in and step by width plus space: with width 3 and space 1, bands 0,
        // 1 and 2 sit at x 1, 5 and 9; the painter clips bars past the right edge.
        const int x = b * (bandsWidth_ + bandsSpace_) + 1;
        // Peaks run from 0 to 1, so a peak of 0.5 on a 100-pixel surface rounds to a 50-pixel bar
        // standing on the bottom edge.
        const int barHeight = int(std::nearbyint(peaks[std::size_t(b)] * h));
        if (barHeight > 0 && bandsWidth_ > 0)
            painter.fillRect(x, h - barHeight, bandsWidth_, barHeight, colour(freqColor_));
    }
}

void cAudioGraph::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int border = borderStyle_ == StyleFixed ? FixedBorderPixels : 0;
    // A sunken panel is drawn over the whole rect with the border as its line width, and the image
    // then fills the inside.
    if (border > 0)
        qDrawShadePanel(&painter, rect(), palette(), true, border);
    painter.drawImage(border, border, surface_);
}

void cAudioGraph::resizeEvent(QResizeEvent* /*event*/)
{
    resizeSurface();
}

} // namespace aurivo
