#pragma once

#include "common/error_log.h"
#include "player/models/player_settings.h"
#include "player/players/cart_players.h"
#include "player/players/program_list_target.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

namespace zarvo {

struct CatalogueEntry;

// What one cart shows: its button (caption and colour, shared with its "Stop" and
// "Empty" buttons), its time left and its hidden status label.
struct CartView
{
    QString caption = QStringLiteral("Blank");
    QString entryText;                           // relative path of the loaded entry
    QString time = QStringLiteral("00:00:00");   // cart_time
    QString label;                               // cart_label: "File" or a stream's state
    quint32 colour = 0;
};

// The colours a cart takes by its state.
struct CartColours
{
    quint32 playing = 0xC0FFFF;
    quint32 paused = 0xC0C0FF;
    quint32 stopped = 0xFFFFC0;
};

// The nine carts of Carts_frame: each holds one item, plays it on its own deck and
// output device, toggles between play and pause on a click and is re-armed on the
// next tick when its item ends.
class CartSet : public QObject, public ProgramListCarts
{
    Q_OBJECT
public:
    static constexpr int kCartCount = CartPlayers::kCartCount;

    struct Services
    {
        const ErrorLog& errorLog;
        const PlayerSettings& settings;
        CartPlayers& decks;
        // The catalogue entry with a number, or nullptr.
        std::function<const CatalogueEntry*(int)> catalogueEntry;
        std::function<CartColours()> colours;
        // Records a cart play: file name, catalogue number, sponsorship, length.
        std::function<void(const QString&, const QString&, bool, double)> writeToPlayedFile = {};
        // Routes a cart's deck to the device of its "Cart n" setting.
        std::function<void(int cart)> setCartDevice = {};
    };

    explicit CartSet(Services services, QObject* parent = nullptr);

    const CartView& cart(int i) const { return carts_[size_t(i)]; }
    bool isStreamCart(int i) const;
    // A stream cart, or a cart whose deck holds a file.
    bool isLoaded(int i);
    bool isPlaying(int i) const;

    // Start-up: every cart empty, stopped, on its output device.
    void load_carts();
    // Loads catalogue entry `entry` (Link_song) into cart i.
    void program_track_from_Catalog_to_cart(int i, int entry);
    // A file straight into cart i (a player row or a file of the "Files" tab dropped on
    // it): armed with `caption` when the deck takes it, else the cart is emptied.
    bool loadFile(int i, const QString& path, const QString& caption, const QString& entryText);
    // A stream address (caption beginning "MMS:" or "HTTP:") into cart i.
    void loadStream(int i, const QString& address);

    void Cart_button_Click(int i);
    void Stop_cart_Click(int i);
    void Empty_cart_button_Click(int i);

    // First step of every player tick.
    void update_carts();
    // Every second: the time left of every cart that holds a file.
    void updateCartTimes();
    // New colour settings: every cart in one colour until the next tick paints it by state.
    void paintAll(quint32 colour);

    // ProgramListCarts
    QString cartCaption(int cart) const override;
    QString cartEntryText(int cart) const override;
    void Empty_cart(int cart) override;
    void programCart(int cart, int entry) override;

signals:
    void cartChanged(int i);

private:
    bool arm(int i, const QString& path, const QString& caption, const QString& entryText);
    void paint(int i, quint32 colour);
    void setCaption(int i, const QString& caption);
    void emptyView(int i);

    Services services_;
    std::array<CartView, kCartCount> carts_;
};

} // namespace zarvo
