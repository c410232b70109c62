/*
 * Edits the players' lists of track slots and keeps the top two rows of each player cued on its
 * two decks. New rows come from catalogue entries, auto or script text, or "Files" tab rows. Each
 * is stored in the lowest free slot of the shared track table and inserted into the player's list.
 * Inserts, deletes and moves all end in Que_Tracks, which loads the top two rows paused onto decks
 * 2*player and 2*player+1 and deletes a row that fails to load. Each routine's errors are trapped
 * and logged under its routine name.
 */
#include "player/players/player_list_editing.h"

#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/players/player_selection.h"
#include "player/players/player_transport.h"
#include "player/players/players_context.h"
#include "player/players/track_from_entry.h"

namespace zarvo {

namespace {

const QString kProgramTrackRoutine = QStringLiteral("Sub Program_Track()");
const QString kQueTracksRoutine = QStringLiteral("Function Que_Tracks()");

// A file that is there but will not load is named in the log, not only on the screen:
// the list line goes with the next "Clear".
void logUndecodable(const ErrorLog& log, const QString& routine, const QString& path)
{
    log.Error_handle_all_modules(routine, QStringLiteral("Can't load ") + path + QStringLiteral(": no decoder plays it"),
                                 RoutineError::BadFileFormat);
}

} // namespace

PlayerListEditing::PlayerListEditing(PlayersContext& context, PlayerSelection& selection, PlayerTransport& transport)
    : context_(context), selection_(selection), transport_(transport)
{
}

void PlayerListEditing::markLoadedFromPosition2(int player)
{
    const auto& list = context_.state(player).Player_list;
    for (int position = 2; position < list.size(); ++position) {
        if (!context_.tracks.inUse(list[position]))
            continue;
        PlayerTrack& track = context_.tracks[list[position]];
        track.status = TrackStatus::Loaded;
        track.deck = kNoDeck;
    }
}

// -- program --------------------------------------------------------------------

void PlayerListEditing::Program_Track(int player, int position)
{
    trapErrors(context_.errorLog, kProgramTrackRoutine, [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        // The entry number is taken from Link_song by integerPrefix.
        programEntry(player, position, integerPrefix(context_.linkSong));
    });
    // This runs outside the trapped block, so it still happens after an error inside it.
    if (PlayersContext::isPlayer(player))
        markLoadedFromPosition2(player);
}

void PlayerListEditing::programEntry(int player, int position, int entryNumber)
{
    // The check here stops a full table before any catalogue lookup. insertRow takes the lowest
    // free slot again when it stores the row.
    const int slot = context_.tracks.lowestFreeSlot();
    if (!TrackTable::isValidSlot(slot) || entryNumber < 0 || entryNumber >= TrackTable::kSlotCount)
        return;
    const CatalogueEntry* entry = context_.catalogue ? context_.catalogue(entryNumber) : nullptr;
    if (!entry) {
        // An entry that is not loaded copies as an empty row: nothing to play.
        context_.reportError(kProgramTrackRoutine, QStringLiteral("Err Load "));
        return;
    }

    PlayerTrack track = trackFromEntry(*entry);
    bool measuredNothing = false;
    // Special rows, and rows whose file is missing while on line, get no length. Off line the file
    // is neither checked nor measured.
    if (track.isSpecial() || (!context_.offline() && !context_.fileExists(track))) {
        track.duration = 0;
    } else if (track.duration <= 0 && !context_.offline()) {
        track.duration = measureLength(track.filePath());
        measuredNothing = track.duration <= 0;
    }
    track.remaining = track.duration;

    // A missing file, or one the probe deck measured as 0, is reported and not inserted. Only the
    // probe's failure is also written to the log, since that file exists.
    if (track.duration <= 0 && !track.isSpecial()) {
        context_.reportError(kProgramTrackRoutine, QStringLiteral("Err Load ") + track.relative_path);
        if (measuredNothing)
            logUndecodable(context_.errorLog, kProgramTrackRoutine, track.filePath());
        return;
    }
    track.status = TrackStatus::Loaded;
    insertRow(player, position, std::move(track));
}

double PlayerListEditing::measureLength(const QString& path)
{
    // A catalogue record without a length (a very short sound, or one nothing
    // measured when it was catalogued): the probe deck decides.
    context_.decks.media_player_filename(kProbeDeck, path);
    const double length = context_.decks.media_player_duration(kProbeDeck);
    // Loading an empty name leaves the probe deck holding nothing afterwards.
    context_.decks.media_player_filename(kProbeDeck, QString());
    // A negative length from the engine counts as 0.
    return length > 0 ? length : 0;
}

bool PlayerListEditing::insertRow(int player, int position, PlayerTrack track)
{
    const int slot = context_.tracks.lowestFreeSlot();
    if (!TrackTable::isValidSlot(slot))
        return false;
    context_.tracks[slot] = std::move(track);
    auto& list = context_.mutableState(player).Player_list;
    // A negative position, or one at or past the end, appends.
    if (position < 0 || position >= list.size())
        list.append(slot);
    else
        list.insert(position, slot);
    selection_.Update_Player_display(player);
    // The new row may be in the top two, so the decks are cued again.
    Que_Tracks(player);
    return true;
}

void PlayerListEditing::Program_button_Click(int player)
{
    if (!PlayersContext::isPlayer(player) || !context_.lockAllows())
        return;
    Program_Track(player, -1);
}

void PlayerListEditing::Break_button_Click(int player)
{
    if (!PlayersContext::isPlayer(player))
        return;
    const QString saved = context_.linkSong;
    // Entry 1 is the break row; the saved link goes back afterwards.
    context_.linkSong = QStringLiteral("1");
    Program_Track(player, -1);
    context_.linkSong = saved;
}

// -- auto, script and "Files" tab rows ------------------------------------------

bool PlayerListEditing::Program_Track_Auto(int player, int position, const QString& category,
                                           const QString& startDate, const QString& fullName)
{
    bool inserted = false;
    trapErrors(context_.errorLog, QStringLiteral("Sub Program_Track_Auto()"), [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        PlayerTrack track;
        // Without fullName, the row text is kAutoRowPrefix, then the category and the start date,
        // each followed by '*'. A script row passes its whole text as fullName.
        track.description = fullName.isEmpty() ? kAutoRowPrefix + QLatin1Char('*') + category.trimmed()
                                                     + QLatin1Char('*') + startDate.trimmed() + QLatin1Char('*')
                                               : fullName;
        track.relative_path = track.description;
        track.colour = qint32(context_.colours.Auto_event_colour);
        track.text_colour = qint32(context_.colours.auto_event_text_colour);
        track.catalog_no = QStringLiteral("----");
        track.status = TrackStatus::Loaded;
        inserted = insertRow(player, position, std::move(track));
    });
    if (PlayersContext::isPlayer(player))
        markLoadedFromPosition2(player);
    return inserted;
}

bool PlayerListEditing::programFileTrack(int player, int position, const FileListTrack& file)
{
    bool inserted = false;
    trapErrors(context_.errorLog, QStringLiteral("Sub program_from_File_list"), [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        PlayerTrack track;
        track.description = file.description;
        track.directory = file.directory;
        track.relative_path = file.relative_path;
        track.catalog_no = file.catalog_no;
        track.status = file.status;
        track.duration = file.duration;
        track.remaining = file.remaining;
        track.fade_out = file.fade_out;
        track.talk_in = file.talk_in;
        track.talk_out = file.talk_out;
        track.start_time = file.start_time;
        track.fade_start = file.fade_start;
        track.volume = file.volume;
        track.colour = file.colour;
        track.text_colour = file.text_colour;
        track.spons_ad = file.spons_ad;
        inserted = insertRow(player, position, std::move(track));
    });
    return inserted;
}

// -- cue ------------------------------------------------------------------------

QString PlayerListEditing::Que_Tracks(int player)
{
    QString result;
    trapErrors(context_.errorLog, kQueTracksRoutine, [&] {
        if (!PlayersContext::isPlayer(player))
            return;
        // Player 0 uses decks 0 and 1, and player 1 uses decks 2 and 3.
        const int deckA = 2 * player;
        const int deckB = 2 * player + 1;
        const int slot0 = context_.slotAt(player, 0);
        const int slot1 = context_.slotAt(player, 1);
        // Stands for a position with no row, as against a row that holds no deck (kNoDeck).
        constexpr int kNoTrack = -99;
        int d0 = context_.tracks.inUse(slot0) ? context_.tracks[slot0].deck : kNoTrack;
        int d1 = context_.tracks.inUse(slot1) ? context_.tracks[slot1].deck : kNoTrack;

        int deckFor0 = deckA;
        int deckFor1 = deckB;
        // The decks swap in two cases: the top row already sits on deckB and the second has none,
        // or the second sits on deckA and the top has none. Either way a loaded row keeps its deck
        // and the other row gets the free one. Example: for player 0 with d0 = 1 and d1 = kNoDeck,
        // the top keeps deck 1 and the second is cued on deck 0.
        if ((d0 == deckB && d1 == kNoDeck) || (d0 == kNoDeck && d1 == deckA)) {
            deckFor0 = deckB;
            deckFor1 = deckA;
        }
        // Two rows claiming the same deck cannot both be on it, so both give it up and are loaded
        // afresh below.
        if (d0 == d1 && d0 >= 0 && d0 <= 3) {
            context_.tracks[slot0].deck = kNoDeck;
            context_.tracks[slot1].deck = kNoDeck;
            d0 = d1 = kNoDeck;
        }
        // A player with no rows stops both its decks and counts as cued.
        if (d0 == kNoTrack && d1 == kNoTrack) {
            context_.decks.media_player_stop(deckA);
            context_.decks.media_player_stop(deckB);
            result = QStringLiteral("OK");
            return;
        }

        int failedPosition = -1;
        const std::array<int, 2> deckOf{deckFor0, deckFor1};
        for (int position = 0; position < 2; ++position) {
            const int slot = context_.slotAt(player, position);
            // Off line nothing is loaded onto decks.
            if (!context_.tracks.inUse(slot) || context_.offline())
                continue;
            PlayerTrack& track = context_.tracks[slot];
            if (track.deck != kNoDeck || track.isSpecial())
                continue;
            const int deck = deckOf[size_t(position)];
            // The deck is stopped and emptied first, so after a skipped load the name check below
            // finds nothing and the row counts as failed.
            context_.decks.media_player_stop(deck);
            context_.decks.media_player_filename(deck, QString());

            const bool exists = context_.fileExists(track);
            const double sponsored = context_.hooks.sponsorshipTimePlayed ? context_.hooks.sponsorshipTimePlayed() : 0;
            // A sponsorship row loads only if this hour's sponsored seconds plus its own length
            // stay within maxSponsTime(). Example: with 100 seconds played, a 30-second item needs
            // a limit of 130 or more.
            const bool allowed = !track.spons_ad
                                 || sponsored + track.duration <= context_.settings.values().maxSponsTime();
            const QString path = track.filePath();
            if (exists && allowed) {
                context_.decks.media_player_filename(deck, path);
                track.duration = context_.decks.media_player_duration(deck);
            }
            const QString loaded = context_.decks.media_player_filename(deck, QStringLiteral("*Ret*"));
            // The load counts only if the deck reports a name ending in the row's path in native
            // form, compared without case, and a length above 0.
            const bool confirmed = exists && allowed && !loaded.isEmpty()
                                   && loaded.toUpper().endsWith(storedPathToNative(track.relative_path).toUpper())
                                   && track.duration > 0;
            if (confirmed) {
                // A fresh load stands stopped at the start: no reset or second load needed.
                track.duration = context_.decks.media_player_duration(deck);
                track.position = 0;
                track.remaining = track.duration;
                // The 0..100 row volume maps linearly onto -10000..0, so 100 gives 0 and 50 gives
                // -5000. A result outside the allowed range, or no volume control, uses
                // kFullVolume.
                int volume = int(track.volume / 100.0 * 10000 - 10000);
                if (volume < kSilentVolume || volume > kFullVolume || !context_.volumeControl())
                    volume = kFullVolume;
                context_.decks.media_player_volume(deck, volume);
                // Pausing a fresh load leaves the row cued at position 0, ready to start.
                context_.decks.media_player_pause(deck);
                track.deck = deck;
                track.status = TrackStatus::Paused;
                transport_.Check_player_state(player, slot);
            } else {
                QString text;
                if (!allowed)
                    text = position == 0 ? QStringLiteral("Time Error ") : QStringLiteral("Err Time ");
                else
                    text = position == 0 ? QStringLiteral("Err Load ") : QStringLiteral("Err. Load ");
                context_.reportError(kQueTracksRoutine, text + track.relative_path);
                if (exists && allowed)
                    logUndecodable(context_.errorLog, kQueTracksRoutine, path);
                // The track below moves up and is tried on the next cue.
                failedPosition = position;
                // Only the first failure is handled here. Delete_track runs Que_Tracks again,
                // which tries the row that moves up, and this call's result stays empty.
                break;
            }
        }
        if (failedPosition >= 0) {
            Delete_track(player, failedPosition);
            return;
        }
        markLoadedFromPosition2(player);
        selection_.Update_Player_display(player);
        result = QStringLiteral("OK");
    });
    return result;
}

// -- delete, move, clear ----------------------------------------------------------

void PlayerListEditing::Delete_track(int player, int position)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Delete_track()"), [&] {
        if (!PlayersContext::isPlayer(player) || position < 0 || position >= context_.listLength(player))
            return;
        const int slot = context_.slotAt(player, position);
        if (TrackTable::isValidSlot(slot)) {
            PlayerTrack& track = context_.tracks[slot];
            context_.tracks.release(slot);
            // A row holding one of the decks has that deck stopped and emptied, so nothing keeps
            // playing from a deleted row.
            if (track.holdsPlayerDeck()) {
                context_.decks.media_player_stop(track.deck);
                context_.decks.media_player_filename(track.deck, QString());
            }
            track.deck = kNoDeck;
        }
        context_.mutableState(player).Player_list.removeAt(position);
        // Removing a top row moves the next one up, so the decks are cued again.
        Que_Tracks(player);
        selection_.Update_Player_display(player);
    });
}

void PlayerListEditing::Move_Track(int fromPosition, int fromPlayer, int toPosition, int toPlayer)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Move_Track()"), [&] {
        if (!PlayersContext::isPlayer(fromPlayer) || !PlayersContext::isPlayer(toPlayer))
            return;
        if (fromPosition < 0 || fromPosition >= context_.listLength(fromPlayer) || toPosition < 0)
            return;
        const bool samePlayer = fromPlayer == toPlayer;
        if (samePlayer && fromPosition == toPosition)
            return;
        const int slot = context_.slotAt(fromPlayer, fromPosition);
        const int targetSlot = context_.slotAt(toPlayer, toPosition);
        // A playing row can be neither moved nor replaced at its target position.
        if (context_.tracks[slot].status == TrackStatus::Playing)
            return;
        if (targetSlot >= 0 && context_.tracks[targetSlot].status == TrackStatus::Playing)
            return;

        auto& from = context_.mutableState(fromPlayer).Player_list;
        auto& to = context_.mutableState(toPlayer).Player_list;
        int removeAt = fromPosition;
        // Moves within one player insert before they remove. Example with [a,b,c,d]: moving 2 to 0
        // inserts c at 0, giving [c,a,b,c,d], then removes index 3. Moving 0 to 2 inserts a at 3,
        // then removes index 0, giving [b,c,a,d].
        if (toPosition >= to.size()) {
            to.append(slot);
        } else if (samePlayer && toPosition <= fromPosition) {
            to.insert(toPosition, slot);
            removeAt = fromPosition + 1;
        } else {
            to.insert(toPosition + (samePlayer ? 1 : 0), slot);
        }
        // The moved row gives up its deck; the cue below loads it again if it lands in the top
        // two.
        context_.tracks[slot].deck = kNoDeck;
        from.removeAt(removeAt);

        Que_Tracks(toPlayer);
        selection_.Update_Player_display(toPlayer);
        if (!samePlayer) {
            Que_Tracks(fromPlayer);
            selection_.Update_Player_display(fromPlayer);
        }
    });
}

void PlayerListEditing::Query_clear_program(int player, bool ask)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Query_clear_program()"), [&] {
        if (!PlayersContext::isPlayer(player) || !context_.lockAllows())
            return;
        // The question is asked only when a confirm hook exists and the list has rows. Without the
        // hook the list is cleared without asking.
        if (ask && context_.listLength(player) > 0 && context_.hooks.confirm
            && !context_.hooks.confirm(QStringLiteral("Are you sure you want to clear Program?")))
            return;
        transport_.Pause_button_click_run(player);
        // Deleting from the last row up keeps the remaining positions valid and leaves the top
        // rows until last.
        for (int position = context_.listLength(player) - 1; position >= 0; --position)
            Delete_track(player, position);
        selection_.Update_Player_display(player);
    });
}

void PlayerListEditing::Clear_button_Click(int player)
{
    Query_clear_program(player, true);
}

} // namespace zarvo
