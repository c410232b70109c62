/*
 * Builds the carts panel as a grid of buttons, each cart's buttons forwarding clicks to the
 * CartSet under the cart's index. It repaints a cart whenever the set reports it changed. Every
 * click first gives the focus back to the category box through the optional callback and then does
 * its work. Drops on a cart button go through the event filter to the drop target, and only once
 * one has been set.
 */
#include "player/ui/carts/carts_frame.h"

#include "player/players/cart_drop_target.h"
#include "player/players/cart_set.h"
#include "player/ui/control_drag_label.h"
#include "player/ui/window_drop.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zarvo {
namespace {

// Stored on each cart button as its index, so the event filter can tell a cart button from any
// other watched object and learn which cart it is.
constexpr char kCartProperty[] = "cart";
constexpr int kCartsPerRow = 3;
constexpr int kCellsPerCart = 3;  // time, "Stop", "Empty" under the cart's button

// Colour numbers hold red in the low byte.
QString styleFor(quint32 colour)
{
    // Numbers from the top bit up get an empty style sheet, so the button keeps its default look.
    // Below that, 0x0000FF gives rgb(255, 0, 0).
    if (colour >= 0x80000000u)
        return QString();
    return QStringLiteral("background-color: rgb(%1, %2, %3);")
        .arg(colour & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg((colour >> 16) & 0xFF);
}

} // namespace

CartsFrame::CartsFrame(CartSet& carts, Actions actions, QWidget* parent)
    : QWidget(parent), carts_(carts), actions_(std::move(actions))
{
    auto* grid = new QGridLayout(this);
    // Wraps a piece of work in a closure for a signal. When the closure runs, it calls the focus
    // callback, if there is one, before the work.
    const auto focusThen = [this](auto work) {
        return [this, work] {
            if (actions_.focusCategoryBox)
                actions_.focusCategoryBox();
            work();
        };
    };
    for (int i = 0; i < CartSet::kCartCount; ++i) {
        cartButtons_[size_t(i)] = new QPushButton(this);
        cartButtons_[size_t(i)]->setMinimumHeight(36);
        stopButtons_[size_t(i)] = new QPushButton(QStringLiteral("Stop"), this);
        emptyButtons_[size_t(i)] = new QPushButton(QStringLiteral("Empty"), this);
        // As wide as their captions, so three carts stand side by side.
        for (QPushButton* small : {stopButtons_[size_t(i)], emptyButtons_[size_t(i)]})
            small->setMinimumWidth(small->fontMetrics().horizontalAdvance(small->text()) + 16);
        times_[size_t(i)] = new QLabel(this);
        cartButtons_[size_t(i)]->setObjectName(QStringLiteral("Cart_button_%1").arg(i));
        stopButtons_[size_t(i)]->setObjectName(QStringLiteral("Stop_cart_%1").arg(i));
        emptyButtons_[size_t(i)]->setObjectName(QStringLiteral("Empty_cart_button_%1").arg(i));
        times_[size_t(i)]->setObjectName(QStringLiteral("cart_time_%1").arg(i));
        // Three rows of three carts, each its button over its time, "Stop" and "Empty",
        // so all nine show in the lower frame at once.
        const int top = 2 * (i / kCartsPerRow);
        const int left = kCellsPerCart * (i % kCartsPerRow);
        // Cart 5, for example, gets top 2 and left 6. Its button spans row 2, columns 6 to 8, and
        // row 3 holds its time, "Stop" and "Empty" in columns 6, 7 and 8.
        grid->addWidget(cartButtons_[size_t(i)], top, left, 1, kCellsPerCart);
        grid->addWidget(times_[size_t(i)], top + 1, left);
        grid->addWidget(stopButtons_[size_t(i)], top + 1, left + 1);
        grid->addWidget(emptyButtons_[size_t(i)], top + 1, left + 2);
        connect(cartButtons_[size_t(i)], &QPushButton::clicked, this, focusThen([this, i] { carts_.Cart_button_Click(i); }));
        connect(stopButtons_[size_t(i)], &QPushButton::clicked, this, focusThen([this, i] { carts_.Stop_cart_Click(i); }));
        connect(emptyButtons_[size_t(i)], &QPushButton::clicked, this,
                focusThen([this, i] { carts_.Empty_cart_button_Click(i); }));
        // The property and the filter together let eventFilter route drag-and-drop events on this
        // button to the drop target under index i.
        cartButtons_[size_t(i)]->setAcceptDrops(true);
        cartButtons_[size_t(i)]->setProperty(kCartProperty, i);
        cartButtons_[size_t(i)]->installEventFilter(this);
        refresh(i);
    }
    // Only the first column of each cart, the time label's, stretches, so extra width goes there
    // and "Stop" and "Empty" keep their size.
    for (int column = 0; column < kCartsPerRow; ++column)
        grid->setColumnStretch(kCellsPerCart * column, 1);
    grid->setVerticalSpacing(2);
    // Dragged onto a cart, the "Empty" box empties it.
    auto* emptyBox = new ControlDragLabel(QStringLiteral("Empty_cart"), this);
    emptyBox->setText(QStringLiteral("Empty"));
    emptyBox->setFrameShape(QFrame::Box);
    emptyBox->setAlignment(Qt::AlignCenter);
    // The first even row below the carts, rounded up for a part-filled last row. With nine carts
    // this is 2 * (11 / 3) = 6.
    const int bottom = 2 * ((CartSet::kCartCount + kCartsPerRow - 1) / kCartsPerRow);
    grid->addWidget(emptyBox, bottom, 0);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    auto* load = new QPushButton(QStringLiteral("Load"), this);
    // Columns 7 and 8, under the last cart's "Stop" and "Empty".
    grid->addWidget(save, bottom, kCellsPerCart * (kCartsPerRow - 1) + 1);
    grid->addWidget(load, bottom, kCellsPerCart * (kCartsPerRow - 1) + 2);
    connect(save, &QPushButton::clicked, this, focusThen([this] {
                if (actions_.save)
                    actions_.save();
            }));
    connect(load, &QPushButton::clicked, this, focusThen([this] {
                if (actions_.load)
                    actions_.load();
            }));
    // Each change repaints only the cart whose index the signal carries.
    connect(&carts_, &CartSet::cartChanged, this, &CartsFrame::refresh);
}

void CartsFrame::refresh(int cart)
{
    const CartView& view = carts_.cart(cart);
    // One style for the cart's three buttons, so they share the cart's colour.
    const QString style = styleFor(view.colour);
    cartButtons_[size_t(cart)]->setText(view.caption);
    times_[size_t(cart)]->setText(view.time);
    for (QPushButton* button : {cartButtons_[size_t(cart)], stopButtons_[size_t(cart)], emptyButtons_[size_t(cart)]})
        button->setStyleSheet(style);
}

bool CartsFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant cart = watched->property(kCartProperty);
    // Anything other than a cart button, and every event while no drop target is set, goes to the
    // base filter unchanged.
    if (!cart.isValid() || !dropTarget_)
        return QWidget::eventFilter(watched, event);
    const int i = cart.toInt();
    const auto focusThen = [this](auto work) {
        if (actions_.focusCategoryBox)
            actions_.focusCategoryBox();
        work();
    };
    // A dragged control and dropped text both reach the target with the cart's index, after the
    // focus callback. If handleWindowDrop returns false, the base filter decides.
    return handleWindowDrop(event, {[&](const ControlDrag& source) {
                                        focusThen([&] { dropTarget_->dropControl(i, source); });
                                    },
                                    [&](const QString& text) { focusThen([&] { dropTarget_->dropData(i, text); }); }})
           || QWidget::eventFilter(watched, event);
}

} // namespace zarvo
