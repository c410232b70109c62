/*
 * Drives the two top rows of a player's list on each tick. quick_update calls stepTop and
 * stepSecond. These read each deck's position, shape the fade volume, start the other row when a
 * row's remaining time reaches its cross time, and report finished or special rows. quick_update
 * then deletes those rows, runs any remembered program file, auto row or script row, and hands the
 * new top two rows to segue_. readDeck, fadeFactor and deckVolume are the per-row helpers that
 * both steps share.
 */
#include "player/players/players.h"

#include "common/routine_error.h"

#include <algorithm>

namespace zarvo {

// Refreshes the row's position from its deck and the slider for list position 0 or 1. It returns
// true only when the deck reports stopped while the row still counts as Playing, meaning the track
// ran out by itself.
bool Players::readDeck(int player, int position, PlayerTrack& track)
{
    if (track.holdsPlayerDeck())
        track.position = decks_.media_player_currentposition(track.deck, -1);
    PlayerState& state = mutableState(player);
    // A maximum of at least 1 keeps the slider range non-empty for rows with no known duration.
    state.sliderMaximum[size_t(position)] = track.duration > 0 ? track.duration : 1;
    if (track.position <= track.duration)
        state.sliderValue[size_t(position)] = track.position;

    // A deck that is stopped while the row is merely Loaded or Paused is not an end, so such rows
    // stay in the list.
    const bool ended = track.holdsPlayerDeck()
                       && decks_.media_player_playstate(track.deck) == MediaPlayers::StateStopped;
    const bool endedWhilePlaying = ended && track.status == TrackStatus::Playing;
    track.remaining = endedWhilePlaying ? 0 : track.duration - track.position;
    return endedWhilePlaying;
}

// Returns the volume factor from 1 down to 0 while a fade is under way, and sets finished once the
// factor reaches 0. The fade spans songFadeTime seconds, or less when the track ends sooner. For
// example, fade time 5, duration 200, fade_start 100 and position 102 give length 5, elapsed 2,
// factor 0.6 and remaining 3.
double Players::fadeFactor(PlayerTrack& track, bool& finished) const
{
    const double fadeTime = songFadeTime();
    // Without volume control a fade cannot be heard, so it must not cut the track
    // short either: it plays on to its end.
    if (track.fade_start == 0 || fadeTime >= track.duration || !volumeControl())
        return 1;
    const double length = std::min(fadeTime, track.duration - track.fade_start);
    const double elapsed = track.position - track.fade_start;
    if (elapsed <= 0 || fadeTime <= 0)
        return 1;
    // A zero length, where the fade starts at the track's end, counts as fully faded.
    double factor = length > 0 ? 1 - elapsed / length : 0;
    track.remaining = length - elapsed;
    if (factor <= 0) {
        factor = 0;
        finished = true;
    }
    return factor;
}

// Maps a factor and the row's 0–100 volume to the deck's level scale, where 0 is full. Factor 1 at
// volume 100 gives 0; factor 0.5 at volume 100 gives -5000.
int Players::deckVolume(double factor, const PlayerTrack& track) const
{
    const double level = 10000 * factor * track.volume / 100.0 - 10000;
    if (level < kSilentVolume || level > kFullVolume || !volumeControl())
        return kFullVolume;
    return int(level);
}

void Players::rememberSpecialRow(const PlayerTrack& track, StepResult& result)
{
    result.special = true;
    switch (track.kind()) {
    case RowKind::Program:
        result.programFile = track.filePath();
        break;
    case RowKind::Auto:
    case RowKind::Script:
        result.runText = track.relative_path;
        break;
    default:
        break;
    }
}

// Handles list position 0. Breaks and special rows only report themselves; a break at the top is
// then deleted by quick_update. A track has its volume faded and can start position 1 as it nears
// its end.
Players::StepResult Players::stepTop(int player, int slot)
{
    StepResult result;
    PlayerTrack& t0 = tracks_[slot];
    if (t0.kind() == RowKind::Break) {
        result.special = true;
        return result;
    }
    if (t0.isSpecial()) {
        rememberSpecialRow(t0, result);
        if (t0.kind() == RowKind::Auto || t0.kind() == RowKind::Script)
            update_player_display_time_sub(player, t0.kind() == RowKind::Auto ? 1 : 0);
        return result;
    }

    result.finished = readDeck(player, 0, t0);

    const double factor = fadeFactor(t0, result.finished);
    // Curves the top row's fade so the volume drops slowly at first. A factor of 0.6 becomes 1 -
    // 0.4² = 0.84.
    const double shaped = 1 - (1 - factor) * (1 - factor);
    if (t0.holdsPlayerDeck())
        decks_.media_player_volume(t0.deck, deckVolume(shaped, t0));

    if (t0.cross_time < 0)
        t0.cross_time = 0;
    // Cross-fade point: with cross_time 3, a playing top row with 2.5 seconds left starts position
    // 1. If no fade has begun yet, it also starts fading itself, on deck index 2 * player.
    if (t0.status == TrackStatus::Playing && t0.remaining <= t0.cross_time) {
        const int slot1 = slotAt(player, 1);
        if (tracks_.inUse(slot1) && tracks_[slot1].status != TrackStatus::Playing)
            applyStatus(player, 1, TrackStatus::Playing, false);
        if (t0.fade_start == 0)
            fade_out_song_function(2 * player);
        if (t0.position >= t0.duration)
            result.finished = true;
    }
    return result;
}

// Handles list position 1. A break or special row there is not deleted. Instead, a playing second
// row that reaches its cross time while the top is not playing starts the top and fades itself
// out.
Players::StepResult Players::stepSecond(int player, int slot, int topSlot)
{
    StepResult result;
    PlayerTrack& t1 = tracks_[slot];
    if (t1.kind() == RowKind::Break)
        return result;  // a break waits until it reaches the top
    if (t1.isSpecial()) {
        rememberSpecialRow(t1, result);
        return result;
    }

    result.finished = readDeck(player, 1, t1);

    const double factor = fadeFactor(t1, result.finished);
    if (t1.holdsPlayerDeck())
        decks_.media_player_volume(t1.deck, deckVolume(factor, t1));

    if (t1.cross_time < 0)
        t1.cross_time = 0;
    const bool topPlaying = tracks_.inUse(topSlot) && tracks_[topSlot].status == TrackStatus::Playing;
    if (t1.status == TrackStatus::Playing && t1.remaining <= t1.cross_time && !topPlaying) {
        applyStatus(player, 0, TrackStatus::Playing, false);
        fade_out_song_function(2 * player + 1);
    }
    if (t1.position >= t1.duration)
        result.finished = true;
    return result;
}

// Carries out a remembered auto or script row. The prefix test is case-insensitive, while the
// parts are cut from the original text so their case is kept.
void Players::runRemembered(int player, const QString& text)
{
    const QString upper = text.toUpper();
    if (upper.startsWith(QLatin1String("<<--AUTO-->>*"))) {
        // For "<<--Auto-->>*News*12:00*", rest becomes "News*12:00*", then "News*12:00", giving
        // category "News" and time "12:00". A text with no second star yields the whole rest as
        // the category and an empty time.
        QString rest = text.mid(13);
        if (rest.endsWith(QLatin1Char('*')))
            rest.chop(1);
        const int star = int(rest.indexOf(QLatin1Char('*')));
        const QString category = star >= 0 ? rest.left(star) : rest;
        const QString time = star >= 0 ? rest.mid(star + 1) : QString();
        if (hooks_.runAutoRow)
            hooks_.runAutoRow(player, category, time, state(player).endMoment);
    } else if (upper.startsWith(QLatin1String("<<--SCRIPT-->>*"))) {
        if (hooks_.Run_Macro_command)
            hooks_.Run_Macro_command(text.mid(14));
    }
}

// One tick for a player. It returns an empty string for an invalid player and "OK" otherwise, even
// when the trapped body failed. playerChanged is emitted in both of those cases.
QString Players::quick_update(int player)
{
    if (!isPlayer(player))
        return {};
    trapErrors(errorLog_, QStringLiteral("Function quick_update()"), [&] {
        PlayerState& st = mutableState(player);
        const int slot0 = slotAt(player, 0);
        const int slot1 = slotAt(player, 1);
        auto playing = [&](int slot) { return tracks_.inUse(slot) && tracks_[slot].status == TrackStatus::Playing; };
        // Activity is set before the offline check, so the display still reflects playing rows
        // while offline.
        st.activity = playing(slot0) || playing(slot1) ? 1 : 0;
        if (!tracks_.inUse(slot0) || offline())
            return;

        const StepResult top = stepTop(player, slot0);
        StepResult second;
        if (tracks_.inUse(slot1))
            second = stepSecond(player, slot1, slot0);

        // Both finished at once (a fade that ended exactly as the next track ran out)
        // still removes both, so the list can never stall on finished tracks.
        if (second.finished || second.special)
            Delete_track(player, 1);
        // The second row is deleted before the top, while positions 0 and 1 still name the rows
        // that were just stepped.
        if (top.finished || top.special)
            Delete_track(player, 0);

        // Program files and remembered texts are acted on only after the special rows are deleted,
        // so whatever they load or start finds those rows already gone.
        if (!top.programFile.isEmpty() && hooks_.loadProgramFile)
            hooks_.loadProgramFile(player, 0, top.programFile);
        if (!second.programFile.isEmpty() && hooks_.loadProgramFile)
            hooks_.loadProgramFile(player, 1, second.programFile);
        if (!top.runText.isEmpty())
            runRemembered(player, top.runText);
        if (!second.runText.isEmpty())
            runRemembered(player, second.runText);
        auto rowAt = [&](int position) { return tracks_.inUse(slotAt(player, position)) ? &tracks_[slotAt(player, position)] : nullptr; };
        segue_.follow(player, rowAt(0), rowAt(1), songFadeTime(), volumeControl(),
                      [this](const PlayerTrack& track) { return deckVolume(1, track); });
        st.activity = playing(slotAt(player, 0)) || playing(slotAt(player, 1)) ? 1 : 0;
    });
    emit playerChanged(player);
    return QStringLiteral("OK");
}

} // namespace zarvo
