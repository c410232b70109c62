#pragma once

#include "player/models/player_colours.h"

#include <QObject>

#include <map>
#include <optional>

namespace zarvo {

// The areas of the main window the colour settings paint.
enum class ColourArea {
    Background,              // the window, the Player 1 frame, "Work off line", "Simple Mode"
    PlayerBackground,        // both player inner frames and their "Auto Start" boxes
    PlayerText,              // text of both player inner frames
    PlayerTitlesBackground,  // the players' column titles
    PlayerTitlesText,
    CatalogBackground,       // the catalogue browser frame and its title labels
    CatalogText,
    TimeBackground,          // the time frame, the time in words and the clock
    TimeText,
    LogBackground,           // the log frame, its titles, player choices and boxes
    LogText,                 // the cells of the log rows
    LogTextBackground,
    AutoProgramBackground,   // the auto-program frame, its titles and boxes
    FilesBackground,         // the "Files" page
    AutoBackground,          // the "Errors" page
    VideoBackground,         // the video page and its inner frame
};

// The colours the colour settings gave the window's areas. An area no entry named
// keeps the look of the window's design. Once painted an area keeps its colour until
// another entry paints it, as a control keeps a colour it was given.
class WindowColours : public QObject
{
    Q_OBJECT
public:
    using Areas = std::map<ColourArea, ColourNumber>;

    explicit WindowColours(QObject* parent = nullptr) : QObject(parent) {}

    const Areas& areas() const { return areas_; }
    std::optional<ColourNumber> colour(ColourArea area) const
    {
        const auto it = areas_.find(area);
        return it == areas_.end() ? std::nullopt : std::optional<ColourNumber>(it->second);
    }
    void setAreas(Areas areas)
    {
        if (areas == areas_)
            return;
        areas_ = std::move(areas);
        emit changed();
    }

signals:
    void changed();

private:
    Areas areas_;
};

} // namespace zarvo
