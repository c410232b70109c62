/*
 * Advances each player's top two rows on every quick_update call. stepTop and stepSecond read
 * position and length from the decks, turn fades into deck volume and start the other row when a
 * track reaches its crossfade point. Each reports whether its row finished or is special.
 * quick_update then deletes those rows through PlayerListEditing and runs what special rows
 * carried (program files, auto and script texts) through the context hooks. It hands the new top
 * two rows to segue_ and recomputes activity before and after.
 */
#include "player/players/player_sequencing.h"

#include "common/routine_error.h"
#include "player/players/player_list_editing.h"
#include "player/players/player_row_display.h"
#include "player/players/player_transport.h"
#include "player/players/players_context.h"

#include <algorithm>

namespace zarvo {

PlayerSequencing::PlayerSequencing(PlayersContext& context, PlayerListEditing& list, PlayerTransport& transport,
                                   PlayerRowDisplay& display)
    : context_(context), list_(list), transport_(transport), display_(display), segue_(context.decks, context.clock.computerClock().rate())
{
}

bool PlayerSequencing::readDeck(int player, int position, PlayerTrack& track)
{
    if (track.holdsPlayerDeck()) {
        track.position = context_.decks.media_player_currentposition(track.deck, -1);
        // The engine gives a header's estimate at the load and the counted length as
        // soon as its worker has read the file.
        if (const double counted = context_.decks.media_player_duration(track.deck); counted > 0)
            track.duration = counted;
    }
    PlayerState& state = context_.mutableState(player);
    // The slider range is at least 1, so a zero-length track still gets a range; the value moves
    // only while the position is within the duration.
    state.sliderMaximum[size_t(position)] = track.duration > 0 ? track.duration : 1;
    if (track.position <= track.duration)
        state.sliderValue[size_t(position)] = track.position;

    // True only when the deck reports stopped while the row is still Playing, and then remaining
    // is forced to 0.
    const bool ended = track.holdsPlayerDeck()
                       && context_.decks.media_player_playstate(track.deck) == MediaPlayers::StateStopped;
    const bool endedWhilePlaying = ended && track.status == TrackStatus::Playing;
    track.remaining = endedWhilePlaying ? 0 : track.duration - track.position;
    return endedWhilePlaying;
}

double PlayerSequencing::fadeFactor(PlayerTrack& track, bool& finished) const
{
    const double fadeTime = context_.songFadeTime();
    // Without volume control a fade cannot be heard, so it must not cut the track
    // short either: it plays on to its end.
    if (track.fade_start == 0 || fadeTime >= track.duration || !context_.volumeControl())
        return 1;
    // The fade falls linearly from 1 to 0 over the shorter of the fade time and what is left after
    // fade_start. For example, a fade time of 5, fade_start 100, duration 200 and position 102
    // give factor 0.6 and remaining 3. `finished` is only ever set here, never cleared.
    const double length = std::min(fadeTime, track.duration - track.fade_start);
    const double elapsed = track.position - track.fade_start;
    if (elapsed <= 0 || fadeTime <= 0)
        return 1;
    double factor = length > 0 ? 1 - elapsed / length : 0;
    track.remaining = length - elapsed;
    if (factor <= 0) {
        factor = 0;
        finished = true;
    }
    return factor;
}

int PlayerSequencing::deckVolume(double factor, const PlayerTrack& track) const
{
    // Maps factor times volume percent below a full-level 0. For example, factor 0.6 at volume 100
    // gives -4000; anything outside kSilentVolume..kFullVolume, or no volume control, gives
    // kFullVolume.
    const double level = 10000 * factor * track.volume / 100.0 - 10000;
    if (level < kSilentVolume || level > kFullVolume || !context_.volumeControl())
        return kFullVolume;
    return int(level);
}

void PlayerSequencing::rememberSpecialRow(const PlayerTrack& track, StepResult& result)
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

PlayerSequencing::StepResult PlayerSequencing::stepTop(int player, int slot)
{
    StepResult result;
    PlayerTrack& t0 = context_.tracks[slot];
    // A break at the top is reported special with nothing to run, so quick_update removes it.
    if (t0.kind() == RowKind::Break) {
        result.special = true;
        return result;
    }
    if (t0.isSpecial()) {
        rememberSpecialRow(t0, result);
        // Auto and script rows recompute the list's times before they are removed; an auto row
        // passes 1 so the walk stops at a lower auto row.
        if (t0.kind() == RowKind::Auto || t0.kind() == RowKind::Script)
            display_.update_player_display_time_sub(player, t0.kind() == RowKind::Auto ? 1 : 0);
        return result;
    }

    result.finished = readDeck(player, 0, t0);

    const double factor = fadeFactor(t0, result.finished);
    // Bends the top row's fade so it stays louder early; factor 0.6 becomes 0.84. The second row
    // uses the linear factor.
    const double shaped = 1 - (1 - factor) * (1 - factor);
    if (t0.holdsPlayerDeck())
        context_.decks.media_player_volume(t0.deck, deckVolume(shaped, t0));

    if (t0.cross_time < 0)
        t0.cross_time = 0;
    // At the crossfade point row 1 is started if it isn't playing. A fade is begun only when none
    // is under way (fade_start 0).
    if (t0.status == TrackStatus::Playing && t0.remaining <= t0.cross_time) {
        const int slot1 = context_.slotAt(player, 1);
        if (context_.tracks.inUse(slot1) && context_.tracks[slot1].status != TrackStatus::Playing)
            transport_.applyStatus(player, 1, TrackStatus::Playing, false);
        if (t0.fade_start == 0)
            transport_.fade_out_song_function(2 * player);
        if (t0.position >= t0.duration)
            result.finished = true;
    }
    return result;
}

PlayerSequencing::StepResult PlayerSequencing::stepSecond(int player, int slot, int topSlot)
{
    StepResult result;
    PlayerTrack& t1 = context_.tracks[slot];
    if (t1.kind() == RowKind::Break)
        return result;  // a break waits until it reaches the top
    if (t1.isSpecial()) {
        rememberSpecialRow(t1, result);
        return result;
    }

    result.finished = readDeck(player, 1, t1);

    const double factor = fadeFactor(t1, result.finished);
    if (t1.holdsPlayerDeck())
        context_.decks.media_player_volume(t1.deck, deckVolume(factor, t1));

    if (t1.cross_time < 0)
        t1.cross_time = 0;
    const bool topPlaying = context_.tracks.inUse(topSlot) && context_.tracks[topSlot].status == TrackStatus::Playing;
    // The roles reversed: row 1 playing into its crossfade while the top is idle starts the top
    // row and fades row 1.
    if (t1.status == TrackStatus::Playing && t1.remaining <= t1.cross_time && !topPlaying) {
        transport_.applyStatus(player, 0, TrackStatus::Playing, false);
        transport_.fade_out_song_function(2 * player + 1);
    }
    if (t1.position >= t1.duration)
        result.finished = true;
    return result;
}

void PlayerSequencing::runRemembered(int player, const QString& text)
{
    // The prefix test ignores case, but category, time and script text are cut from the original
    // text.
    const QString upper = text.toUpper();
    if (upper.startsWith(QLatin1String("<<--AUTO-->>*"))) {
        QString rest = text.mid(13);
        if (rest.endsWith(QLatin1Char('*')))
            rest.chop(1);
        const int star = int(rest.indexOf(QLatin1Char('*')));
        const QString category = star >= 0 ? rest.left(star) : rest;
        const QString time = star >= 0 ? rest.mid(star + 1) : QString();
        if (context_.hooks.runAutoRow)
            context_.hooks.runAutoRow(player, category, time, context_.state(player).endMoment);
    } else if (upper.startsWith(QLatin1String("<<--SCRIPT-->>*"))) {
        if (context_.hooks.runMacroCommand)
            context_.hooks.runMacroCommand(text.mid(14));
    }
}

QString PlayerSequencing::quick_update(int player)
{
    if (!PlayersContext::isPlayer(player))
        return {};
    trapErrors(context_.errorLog, QStringLiteral("Function quick_update()"), [&] {
        PlayerState& st = context_.mutableState(player);
        const int slot0 = context_.slotAt(player, 0);
        const int slot1 = context_.slotAt(player, 1);
        auto playing = [&](int slot) { return context_.tracks.inUse(slot) && context_.tracks[slot].status == TrackStatus::Playing; };
        st.activity = playing(slot0) || playing(slot1) ? 1 : 0;
        // Nothing advances with an empty top slot or offline; the change is still reported below.
        if (!context_.tracks.inUse(slot0) || context_.offline())
            return;

        const StepResult top = stepTop(player, slot0);
        StepResult second;
        if (context_.tracks.inUse(slot1))
            second = stepSecond(player, slot1, slot0);

        // Both finished at once (a fade that ended exactly as the next track ran out)
        // still removes both, so the list can never stall on finished tracks.
        if (second.finished || second.special)
            list_.Delete_track(player, 1);
        // Row 1 goes before row 0 because deleting row 0 first would move the old row 1 up, and
        // the second delete would take the row below it.
        if (top.finished || top.special)
            list_.Delete_track(player, 0);

        // Program files and run texts are acted on only after the deletions, each at the position
        // its row held.
        if (!top.programFile.isEmpty() && context_.hooks.loadProgramFile)
            context_.hooks.loadProgramFile(player, 0, top.programFile);
        if (!second.programFile.isEmpty() && context_.hooks.loadProgramFile)
            context_.hooks.loadProgramFile(player, 1, second.programFile);
        if (!top.runText.isEmpty())
            runRemembered(player, top.runText);
        if (!second.runText.isEmpty())
            runRemembered(player, second.runText);
        auto rowAt = [&](int position) {
            const int slot = context_.slotAt(player, position);
            return context_.tracks.inUse(slot) ? &context_.tracks[slot] : nullptr;
        };
        // segue_ sees the rows now at the top, after deletions, and gets the full-level deck
        // volume for each.
        segue_.follow(player, rowAt(0), rowAt(1), context_.songFadeTime(), context_.volumeControl(),
                      [this](const PlayerTrack& track) { return deckVolume(1, track); });
        // Recomputed so activity matches the rows left after deletions and any rows the steps
        // started.
        st.activity = playing(context_.slotAt(player, 0)) || playing(context_.slotAt(player, 1)) ? 1 : 0;
    });
    context_.changed(player);
    return QStringLiteral("OK");
}

} // namespace zarvo
