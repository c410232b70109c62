#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>

namespace zarvo {

inline constexpr int kPlayerCount = 2;
inline constexpr int kVisibleRows = 7;
// A visible row that shows no track.
inline constexpr int kEmptyRow = -1;

// How big the talk-time box is drawn: normal, enlarged while the presenter has a talk
// window over a stopped player or before a break, reduced once nothing is cued.
enum class TalkBoxSize { Normal, Enlarged, Reduced };

// Everything one player shows or is set to besides its tracks: the list of slot
// numbers, the scroll position, the rows on screen, the options frame, the sliders and
// the timing read-outs.
struct PlayerState
{
    QList<int> Player_list;  // slot numbers, position 0 first

    int scrollValue = 0;     // Player_scroll: list position shown on the first row
    int scrollMaximum = 0;
    std::array<int, kVisibleRows> link_number{kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                                              kEmptyRow, kEmptyRow, kEmptyRow};

    bool AutoStart = false;
    QDate Auto_start_date;
    QTime Auto_Start_time;
    bool Mute_player = false;
    int activity = 0;        // 1 while a track of the player plays
    // The operator silenced the player (Pause, Stop or Clear, by hand, key, macro or
    // script) and has not pressed Play since: its silence is chosen, not dead air.
    bool operatorSilence = false;

    // progressbar1 2p (position 0) and 2p + 1 (position 1).
    std::array<double, 2> sliderMaximum{1, 1};
    std::array<double, 2> sliderValue{0, 0};

    // "End >>" (date and time), "<<Remain", and the same end moment as a day number.
    QString End_tracks_date;
    QString End_tracks_time;
    QString Track_end_time;
    double endMoment = 0;

    QString Talk_Time_display;
    TalkBoxSize talkBoxSize = TalkBoxSize::Normal;
};

} // namespace zarvo
