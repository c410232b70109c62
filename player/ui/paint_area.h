#pragma once

#include "player/models/player_colours.h"

#include <optional>

class QWidget;

namespace zarvo {

// Gives an area of the window the background and text colours the colour settings
// chose for it; an area the settings leave alone keeps its own palette.
void paintArea(QWidget* widget, std::optional<ColourNumber> back, std::optional<ColourNumber> text);

} // namespace zarvo
