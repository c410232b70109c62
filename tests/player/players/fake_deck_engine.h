#pragma once

#include "player/players/deck_engine.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// A deck engine that plays nothing: each deck keeps a file name, a position that
// moves only when the test advances time, and the last volume it was given. Files
// are "decodable" when the test told the engine their length. Its output devices
// meter what their playing decks would sound like after each deck's gain: a file's
// peak (kDefaultPeak unless the test set one) scaled by the deck's volume, summed per
// device; the meters count windows only as the test advances time.
class FakeDeckEngine : public zarvo::DeckEngine
{
public:
    struct Deck
    {
        QString file;
        double length = 0;
        double position = 0;
        bool playing = false;
        int volume = 0;
        int device = 0;
        int playCalls = 0;
    };

    static constexpr float kDefaultPeak = 0.5f;

    void setLengthOf(const QString& fileName, double seconds) { lengths_[fileName] = seconds; }
    // The peak a file plays at; 0 makes a silent file.
    void setPeakOf(const QString& fileName, float peak) { peaks_[fileName] = peak; }
    // A stalled output: its meters stop counting until this is undone.
    void setStalled(bool stalled) { stalled_ = stalled; }
    const Deck& deck(int index) const { return decks_[size_t(index)]; }

    // Moves every playing deck on; a deck that reaches its end stops and reports it.
    void advance(double seconds)
    {
        if (!stalled_)
            windows_ += std::max<std::uint64_t>(1, std::uint64_t(seconds * 20));
        for (int i = 0; i < zarvo::kDeckCount; ++i) {
            Deck& d = decks_[size_t(i)];
            if (!d.playing)
                continue;
            d.position += seconds;
            if (d.position >= d.length) {
                d.position = d.length;
                d.playing = false;
                emit endOfMedia(i);
            }
        }
    }

    void setFileName(int deck, const QString& path) override
    {
        Deck& d = decks_[size_t(deck)];
        d = Deck{QString(), 0, 0, false, d.volume, d.device, d.playCalls};
        for (auto it = lengths_.cbegin(); it != lengths_.cend(); ++it) {
            if (!path.isEmpty() && path.endsWith(it.key())) {
                d.file = path;
                d.length = it.value();
            }
        }
    }
    QString fileName(int deck) const override { return decks_[size_t(deck)].file; }
    double length(int deck) const override { return decks_[size_t(deck)].length; }
    void play(int deck) override
    {
        Deck& d = decks_[size_t(deck)];
        if (d.file.isEmpty())
            return;
        d.playing = true;
        ++d.playCalls;
    }
    void pause(int deck) override { decks_[size_t(deck)].playing = false; }
    void stop(int deck) override
    {
        decks_[size_t(deck)].playing = false;
        decks_[size_t(deck)].position = 0;
    }
    double position(int deck) const override { return decks_[size_t(deck)].position; }
    void setPosition(int deck, double seconds) override
    {
        Deck& d = decks_[size_t(deck)];
        d.position = std::clamp(seconds, 0.0, d.length);
    }
    void setVolume(int deck, int level) override { decks_[size_t(deck)].volume = level; }
    void setOutputDevice(int deck, int index) override { decks_[size_t(deck)].device = index; }
    int outputDevice(int deck) const override { return decks_[size_t(deck)].device; }
    aurivo::OutputLevels outputLevels(int deviceIndex) const override
    {
        float peak = 0;
        for (const Deck& d : decks_) {
            if (!d.playing || d.device != deviceIndex)
                continue;
            float filePeak = kDefaultPeak;
            for (auto it = peaks_.cbegin(); it != peaks_.cend(); ++it)
                if (d.file.endsWith(it.key()))
                    filePeak = it.value();
            peak += filePeak * float(std::pow(10.0, d.volume / 2000.0));
        }
        return {peak, peak / 2, windows_};
    }
    QStringList outputDeviceNames() const override { return devices_; }
    QStringList inputDeviceNames() const override { return inputs_; }

    QStringList devices_{QStringLiteral("Default"), QStringLiteral("Card A"), QStringLiteral("Card B")};
    QStringList inputs_{QStringLiteral("Default"), QStringLiteral("Line In")};

private:
    std::array<Deck, zarvo::kDeckCount> decks_{};
    QHash<QString, double> lengths_;
    QHash<QString, float> peaks_;
    std::uint64_t windows_ = 0;
    bool stalled_ = false;
};
