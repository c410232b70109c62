/*
 * Turns each player's list into times and screen rows. update_player_display_time_sub walks the
 * list from the top and adds each timed row onto a running total until a break, program or script
 * row ends the walk; an auto row can end it too. It then stores the list's end and the talk time.
 * rowView reads the slot a screen row links to and fills a PlayerRowView with its texts and status
 * colours, and startTimeText turns a stored start time into a clock time. All state is read and
 * written through the shared PlayersContext, and each recompute ends with context_.changed.
 */
#include "player/players/player_row_display.h"

#include "common/day_number.h"
#include "common/routine_error.h"
#include "player/players/players_context.h"
#include "player/players/talk_time.h"

namespace zarvo {

PlayerRowDisplay::PlayerRowDisplay(PlayersContext& context) : context_(context)
{
}

void PlayerRowDisplay::update_player_display_time_sub(int player, int auto_calc_time)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub update_player_display_time_sub()"), [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        PlayerState& st = context_.mutableState(player);
        const QDateTime now = context_.stationNow();
        const auto& list = st.Player_list;
        // Seconds from now. Each timed row's start_time becomes this total, so the next row begins
        // where this one ends, less its crossfade. For example, rows with remaining 180 (fade_out
        // 5) and 200 (last) give 175 and then 375, and the list ends now + 375 s.
        double total = 0;
        bool walkEnded = false;
        for (int position = 0; position < list.size(); ++position) {
            if (!context_.tracks.inUse(list[position]))
                continue;
            PlayerTrack& track = context_.tracks[list[position]];
            const RowKind kind = track.kind();
            // Once set, walkEnded stays set, so every later row of any kind is marked not
            // computed. With auto_calc_time 0, or at positions 0 and 1, an auto row never ends the
            // walk.
            if (!walkEnded) {
                if (kind == RowKind::Break || kind == RowKind::Program || kind == RowKind::Script)
                    walkEnded = true;
                else if (kind == RowKind::Auto && position > 1 && auto_calc_time == 1)
                    walkEnded = true;
            }
            if (walkEnded) {
                track.start_time = kStartTimeNotComputed;
                // Only rows below the top two lose their deck and go back to Loaded; the top two
                // keep what they are doing.
                if (position > 1) {
                    track.status = TrackStatus::Loaded;
                    track.deck = kNoDeck;
                }
                continue;
            }
            // The text after the first 13 characters is split at its next '*' into category and
            // time, after a trailing '*' is dropped; "<<--AUTO-->>*News*12:00*" gives "News" and
            // "12:00". The hook's moment makes remaining the seconds from this row's own start
            // (now + total) to that moment.
            if (kind == RowKind::Auto && context_.hooks.autoCalcNextTime) {
                QString rest = track.relative_path.mid(13);
                if (rest.endsWith(QLatin1Char('*')))
                    rest.chop(1);
                const int star = int(rest.indexOf(QLatin1Char('*')));
                const QString category = star >= 0 ? rest.left(star) : rest;
                const QString timeText = star >= 0 ? rest.mid(star + 1) : QString();
                if (const auto moment = context_.hooks.autoCalcNextTime(category, timeText))
                    track.remaining = double(now.addMSecs(qint64(total * 1000)).msecsTo(*moment)) / 1000.0;
            }
            // The last row gets cross_time 0, so no fade shortens the list's end.
            track.cross_time = position + 1 < list.size() ? track.fade_out : 0;
            track.start_time = wholeSeconds(track.remaining) + total - track.cross_time;
            total = track.start_time;
        }

        // The same end is kept as a day number, a date text, a clock text and a duration text.
        const QDateTime end = now.addSecs(qint64(wholeSeconds(total)));
        st.endMoment = dayNumberFromDateTime(end);
        st.End_tracks_date = formatDateDDMMYY(end.date());
        st.End_tracks_time = formatHms(end.time());
        st.Track_end_time = hmsText(total);
        updateTalkTime(player);
        context_.changed(player);
    });
}

void PlayerRowDisplay::updateTalkTime(int player)
{
    PlayerState& st = context_.mutableState(player);
    const int slot0 = context_.slotAt(player, 0);
    const int slot1 = context_.slotAt(player, 1);
    const PlayerTrack* t0 = context_.tracks.inUse(slot0) ? &context_.tracks[slot0] : nullptr;
    const PlayerTrack* t1 = context_.tracks.inUse(slot1) ? &context_.tracks[slot1] : nullptr;
    // Only the top two rows count. The previous box size goes in and is replaced, and the display
    // text changes only when the result says it was written.
    const TalkTime talk = computeTalkTime(t0, t1, st.Player_list.isEmpty(), st.talkBoxSize);
    st.talkBoxSize = talk.size;
    if (talk.written)
        st.Talk_Time_display = talk.text;
}

QString PlayerRowDisplay::startTimeText(int player, int rowOfPlayer, const PlayerTrack& track) const
{
    if (track.start_time == kStartTimeNotComputed)
        return QStringLiteral("--:--:--");
    const PlayerState& st = context_.state(player);
    // Stored start_time less the duration gives the offset in seconds from which this row's shown
    // start is reckoned.
    const double ownStart = track.start_time - track.duration;
    // While neither top row plays and auto start is on, times count from the auto-start date and
    // time, and the top row shows that time itself.
    if (st.activity == 0 && st.AutoStart) {
        const QDateTime autoStart(st.Auto_start_date, st.Auto_Start_time);
        if (rowOfPlayer == 0)
            return formatHms(autoStart.time());
        return formatHms(autoStart.addMSecs(qint64(ownStart * 1000)).time());
    }
    return formatHms(context_.stationNow().addMSecs(qint64(ownStart * 1000)).time());
}

PlayerRowView PlayerRowDisplay::rowView(int row) const
{
    PlayerRowView view;
    view.backColour = qint32(context_.colours.Normal_colour);
    // Out-of-range rows, and rows linked to an unused slot, keep the default view: slot -1 and the
    // normal background.
    if (row < 0 || row >= kPlayerCount * kVisibleRows)
        return view;
    // Each player owns kVisibleRows consecutive screen rows; with seven, row 9 is player 1, its
    // row 2.
    const int player = row / kVisibleRows;
    const int rowOfPlayer = row % kVisibleRows;
    const int slot = context_.state(player).link_number[size_t(rowOfPlayer)];
    if (!context_.tracks.inUse(slot))
        return view;
    const PlayerTrack& track = context_.tracks[slot];
    view.slot = slot;
    view.reference = track.catalog_no;
    view.description = track.description;
    view.status = track.status;
    view.selectCaption = track.selected ? QStringLiteral("O") : QString();
    view.remaining = hmsText(track.remaining);
    view.startTime = startTimeText(player, rowOfPlayer, track);
    if (track.status == TrackStatus::Playing) {
        view.backColour = qint32(context_.colours.playing_colour);
        view.textColour = track.text_colour;
    } else if (track.status == TrackStatus::Paused) {
        view.backColour = qint32(context_.colours.Paused_colour);
        view.textColour = track.text_colour;
    } else if (track.status == TrackStatus::Stopped) {
        view.backColour = qint32(context_.colours.Stopped_colour);
        view.textColour = track.text_colour;
    } else if (track.status == TrackStatus::Loaded) {
        view.backColour = track.colour;
        view.textColour = track.text_colour;
    } else {
        view.backColour = qint32(context_.colours.Normal_colour);
        view.remaining.clear();
    }
    return view;
}

} // namespace zarvo
