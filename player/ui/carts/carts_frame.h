#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace zarvo {

class CartDropTarget;
class CartSet;

// Carts_frame: nine cart buttons with their "Stop" and "Empty" buttons and time left,
// painted from the carts' state, and the frame's "Save" and "Load".
class CartsFrame : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        // Gives the focus back to the catalogue's category box when it is visible.
        std::function<void()> focusCategoryBox;
        std::function<void()> save;
        std::function<void()> load;
    };

    CartsFrame(CartSet& carts, Actions actions, QWidget* parent = nullptr);
    // Where drops on the cart buttons go; without one the carts take no drops.
    void setDropTarget(CartDropTarget* target) { dropTarget_ = target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(int cart);

    CartSet& carts_;
    Actions actions_;
    CartDropTarget* dropTarget_ = nullptr;
    std::array<QPushButton*, 9> cartButtons_{};
    std::array<QPushButton*, 9> stopButtons_{};
    std::array<QPushButton*, 9> emptyButtons_{};
    std::array<QLabel*, 9> times_{};
};

} // namespace zarvo
