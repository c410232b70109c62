/*
 * Keeps what each cart shows and drives the cart decks through CartPlayers. Loading a catalogue
 * entry, a file or a stream arms the cart paused, and a click toggles between play and pause. The
 * tick methods repaint colours, labels and times from the decks' state. Every visible change is
 * announced by cartChanged with the cart number. Most entry points run inside trapErrors under
 * their routine's name, which receives the RoutineError that arm and loadStream throw for a bad
 * cart number. A stream cart is recognised only by the scheme at the start of its caption.
 */
#include "player/players/cart_set.h"

#include "aurivo/decoders/ffmpeg_audio_reader.h"

#include "common/day_number.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/catalogue/catalogue_entry.h"

namespace zarvo {
namespace {

const QString kBlank = QStringLiteral("Blank");
const QString kNoTime = QStringLiteral("00:00:00");

// The label a stream cart shows for each deck state; any other state gives an empty label.
QString streamLabel(int state)
{
    switch (state) {
    case CartPlayers::PressPlayToConnect: return QStringLiteral("Press Play to connect");
    case CartPlayers::Paused: return QStringLiteral("Connection Paused");
    case CartPlayers::Playing: return QStringLiteral("Connection Playing");
    case CartPlayers::Stopped: return QStringLiteral("Playing Stopped");
    case CartPlayers::WaitingForConnection: return QStringLiteral("Waiting for connection");
    default: return QString();
    }
}

} // namespace

CartSet::CartSet(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
    // Views start in the stopped colour of the current settings, so the colours service must be
    // set before construction.
    for (CartView& view : carts_)
        view.colour = services_.colours().stopped;
}

bool CartSet::isStreamCart(int i) const
{
    // Upper-casing makes the test ignore case, so "http:" and "Https:" both count.
    const QString caption = carts_[size_t(i)].caption.toUpper();
    return caption.startsWith(QStringLiteral("MMS:")) || caption.startsWith(QStringLiteral("HTTP:"))
           || caption.startsWith(QStringLiteral("HTTPS:"));
}

bool CartSet::isLoaded(int i)
{
    // A stream cart counts as loaded from its caption alone, without asking its deck.
    return isStreamCart(i) || !services_.decks.Cart_player_filename(i, CartPlayers::kReturnName).isEmpty();
}

bool CartSet::isPlaying(int i) const
{
    return services_.decks.Cart_player_playstate(i) == CartPlayers::Playing;
}

void CartSet::paint(int i, quint32 colour)
{
    CartView& view = carts_[size_t(i)];
    // Repainting in the same colour emits nothing, so the per-tick repaints in update_carts do not
    // flood cartChanged.
    if (view.colour == colour)
        return;
    view.colour = colour;
    emit cartChanged(i);
}

void CartSet::paintAll(quint32 colour)
{
    for (int i = 0; i < kCartCount; ++i)
        paint(i, colour);
}

void CartSet::setCaption(int i, const QString& caption)
{
    carts_[size_t(i)].caption = caption;
    emit cartChanged(i);
}

void CartSet::emptyView(int i)
{
    CartView& view = carts_[size_t(i)];
    // Everything but the label is reset; update_carts rewrites the label on its next pass.
    view.caption = kBlank;
    view.entryText.clear();
    view.time = kNoTime;
    view.colour = services_.colours().stopped;
    emit cartChanged(i);
}

void CartSet::load_carts()
{
    trapErrors(services_.errorLog, QStringLiteral("Sub load_carts"), [&] {
        for (int i = 0; i < kCartCount; ++i) {
            // Each deck is reset to Stopped and routed to its device before its view is blanked.
            services_.decks.Cart_player_open(i);
            if (services_.setCartDevice)
                services_.setCartDevice(i);
            emptyView(i);
        }
    });
}

void CartSet::program_track_from_Catalog_to_cart(int i, int entry)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub program_track_from_Catalog_to_cart"), [&] {
        // A missing catalogueEntry service and an unknown number both give nullptr, and the cart
        // is then emptied through arm with an empty path.
        const CatalogueEntry* item = services_.catalogueEntry ? services_.catalogueEntry(entry) : nullptr;
        // An entry naming a stream address arms a stream cart.
        if (item && aurivo::FfmpegAudioReader::isStreamAddress(item->relative_path.trimmed()))
            loadStream(i, item->relative_path.trimmed());
        else if (item)
            arm(i, stationFilePath(item->directory, item->relative_path), item->display_name, item->relative_path);
        else
            arm(i, QString(), QString(), QString());
    });
}

bool CartSet::loadFile(int i, const QString& path, const QString& caption, const QString& entryText)
{
    bool armed = false;
    // armed is written only when arm returns normally.
    trapErrors(services_.errorLog, QStringLiteral("Sub loadFile"), [&] { armed = arm(i, path, caption, entryText); });
    return armed;
}

bool CartSet::arm(int i, const QString& path, const QString& caption, const QString& entryText)
{
    if (i < 0 || i >= kCartCount)
        throw RoutineError(QStringLiteral("Subscript out of range"), RoutineError::SubscriptOutOfRange);
    CartPlayers& decks = services_.decks;
    // Cancelling first stops what the cart was playing, so a new item never joins a playing one.
    decks.Cart_player_Cancel(i);
    if (!path.isEmpty()) {
        decks.Cart_player_filename(i, path);
        carts_[size_t(i)].entryText = entryText;
        // The deck shows it took the file by returning a name for kReturnName; an empty name means
        // the load failed, and emptyView then clears the entry text set just above.
        if (!decks.Cart_player_filename(i, CartPlayers::kReturnName).isEmpty()) {
            // Armed means paused at the start and in the paused colour; setCaption's single
            // cartChanged covers both the colour and the caption.
            decks.Cart_player_pause(i);
            carts_[size_t(i)].colour = services_.colours().paused;
            setCaption(i, caption);
            return true;
        }
    }
    // Reached for an empty path or a file the deck refused: the deck's name is cleared and the
    // cart shows Blank.
    decks.Cart_player_filename(i, QString());
    emptyView(i);
    return false;
}

void CartSet::loadStream(int i, const QString& address)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub loadStream"), [&] {
        if (i < 0 || i >= kCartCount)
            throw RoutineError(QStringLiteral("Subscript out of range"), RoutineError::SubscriptOutOfRange);
        services_.decks.Cart_player_Cancel(i);
        services_.decks.Cart_player_filename(i, address);
        // Forcing PressPlayToConnect makes update_carts show "Press Play to connect" until the
        // cart is played.
        services_.decks.setPlaystate(i, CartPlayers::PressPlayToConnect);
        CartView& view = carts_[size_t(i)];
        view.entryText = address;
        view.time = kNoTime;
        view.colour = services_.colours().paused;
        setCaption(i, address);
    });
}

void CartSet::Cart_button_Click(int i)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Cart_button_Click"), [&] {
        // A click on an empty cart or a bad cart number does nothing.
        if (i < 0 || i >= kCartCount || !isLoaded(i))
            return;
        CartPlayers& decks = services_.decks;
        if (decks.Cart_player_playstate(i) == CartPlayers::Playing) {
            // A stream cannot be held: a click while it plays does nothing.
            if (isStreamCart(i))
                return;
            decks.Cart_player_pause(i);
            paint(i, services_.colours().paused);
            return;
        }
        decks.Cart_player_play(i);
        paint(i, services_.colours().playing);
        if (services_.writeToPlayedFile) {
            // The played record prefers the deck's file name and falls back to the caption; its
            // length is the cached one.
            QString file = decks.Cart_player_filename(i, CartPlayers::kReturnName);
            if (file.isEmpty())
                file = carts_[size_t(i)].caption;
            services_.writeToPlayedFile(file, QString(), false, decks.Cart_player_duration(i));
        }
    });
}

void CartSet::Stop_cart_Click(int i)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Stop_cart_click"), [&] {
        if (i < 0 || i >= kCartCount || !isLoaded(i))
            return;
        // Stop paints the stopped colour, but for a file the next update_carts pauses the deck and
        // paints it paused again, so the cart stays armed.
        paint(i, services_.colours().stopped);
        services_.decks.Cart_player_stop(i);
    });
}

void CartSet::Empty_cart_button_Click(int i)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Empty_cart_button_Click"), [&] { Empty_cart(i); });
}

void CartSet::Empty_cart(int cart)
{
    if (cart < 0 || cart >= kCartCount)
        return;
    // The deck is stopped and given an empty name, so isLoaded sees no file afterwards.
    services_.decks.Cart_player_stop(cart);
    services_.decks.Cart_player_filename(cart, QString());
    emptyView(cart);
}

void CartSet::update_carts()
{
    for (int i = 0; i < kCartCount; ++i) {
        // Each cart has its own trapErrors, so an error on one cart does not skip the rest of the
        // pass.
        trapErrors(services_.errorLog, QStringLiteral("Sub update_carts"), [&] {
            CartPlayers& decks = services_.decks;
            CartView& view = carts_[size_t(i)];
            const int state = decks.Cart_player_playstate(i);
            // Labels are refreshed for every cart before stream carts leave; file carts always
            // show "File".
            const QString label = isStreamCart(i) ? streamLabel(state) : QStringLiteral("File");
            if (view.label != label) {
                view.label = label;
                emit cartChanged(i);
            }
            if (isStreamCart(i))
                return;
            // Empty carts and files without a measurable length keep whatever colour they have.
            if (decks.Cart_player_filename(i, CartPlayers::kReturnName).isEmpty() || decks.Cart_player_duration(i) <= 0)
                return;
            const CartColours colours = services_.colours();
            if (state == CartPlayers::Paused) {
                paint(i, colours.paused);
            } else if (state == CartPlayers::Playing) {
                paint(i, colours.playing);
            } else {
                // Ended or stopped: armed again for the next press.
                paint(i, colours.paused);
                decks.Cart_player_pause(i);
            }
        });
    }
}

void CartSet::updateCartTimes()
{
    for (int i = 0; i < kCartCount; ++i) {
        trapErrors(services_.errorLog, QStringLiteral("Sub update_player_display_time"), [&] {
            CartPlayers& decks = services_.decks;
            if (isStreamCart(i) || decks.Cart_player_filename(i, CartPlayers::kReturnName).isEmpty())
                return;
            // Time left is the cached length minus the position, for example 185 s long at 60 s
            // gives 125 s.
            const double left = decks.Cart_player_duration(i) - decks.Cart_player_currentposition(i, -1);
            const QString time = formatSecondsAsHms(left);
            if (carts_[size_t(i)].time != time) {
                carts_[size_t(i)].time = time;
                emit cartChanged(i);
            }
        });
    }
}

QString CartSet::cartCaption(int cart) const
{
    // An out-of-range cart reads as "Blank", the same as an empty cart.
    return cart >= 0 && cart < kCartCount ? carts_[size_t(cart)].caption : kBlank;
}

QString CartSet::cartEntryText(int cart) const
{
    return cart >= 0 && cart < kCartCount ? carts_[size_t(cart)].entryText : QString();
}

void CartSet::programCart(int cart, int entry)
{
    program_track_from_Catalog_to_cart(cart, entry);
}

} // namespace zarvo
