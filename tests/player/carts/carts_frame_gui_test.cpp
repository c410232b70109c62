/*
 * Builds a CartsFrame over a CartSet on the fake deck engine, with one 65 s jingle as catalogue
 * entry 2. It checks that the frame creates its buttons and that a cart's button takes the cart's
 * caption and colour. It then checks that a click runs the frame's first callback and starts the
 * cart's deck, and that the remaining time appears in one of its labels.
 */
#include "../players/fake_deck_engine.h"

#include "temp_station.h"

#include "common/error_log.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/players/cart_set.h"
#include "player/ui/carts/carts_frame.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zarvo;

TEST(CartsFrame, ButtonsFollowTheCartsAndClicksReachThem)
{
    TempStation station;
    ErrorLog log(station.file("errors.txt"), [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); });
    PlayerSettings settings;
    FakeDeckEngine engine;
    engine.setLengthOf("/st/j1.wav", 65);
    CartPlayers decks(engine);
    CatalogueEntry jingle;
    jingle.display_name = "Jingle One";
    jingle.directory = "/st/";
    jingle.relative_path = "j1.wav";
    CartSet carts({log, settings, decks, [&](int n) { return n == 2 ? &jingle : nullptr; }, [] { return CartColours{}; }});
    carts.load_carts();
    int focusCalls = 0;
    // Only the first of the frame's three callbacks is given, and it counts its calls.
    CartsFrame frame(carts, {[&] { ++focusCalls; }, {}, {}});

    const auto button = [&](const QString& text) {
        for (QPushButton* b : frame.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    // Three buttons for each of the nine carts plus two more, 29 in all.
    EXPECT_EQ(frame.findChildren<QPushButton*>().size(), 9 * 3 + 2);
    carts.program_track_from_Catalog_to_cart(0, 2);
    QPushButton* cart = button("Jingle One");
    ASSERT_NE(cart, nullptr);
    // The loaded cart's button is found by its caption, and its style sheet carries the default
    // paused colour.
    EXPECT_TRUE(cart->styleSheet().contains("rgb(255, 192, 192)")) << cart->styleSheet().toStdString();

    cart->click();
    EXPECT_EQ(focusCalls, 1);
    EXPECT_TRUE(engine.deck(kFirstCartDeck).playing);
    EXPECT_TRUE(cart->styleSheet().contains("rgb(255, 255, 192)")) << cart->styleSheet().toStdString();

    // 5 s into the 65 s jingle leaves 60 s, shown as 00:01:00.
    engine.advance(5);
    carts.updateCartTimes();
    bool timeShown = false;
    for (QLabel* label : frame.findChildren<QLabel*>())
        timeShown = timeShown || label->text() == QStringLiteral("00:01:00");
    EXPECT_TRUE(timeShown);
}
