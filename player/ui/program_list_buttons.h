#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zarvo {

class Station;

// The "Save", "Load" and "Load  Append" buttons of the players' options frames and of
// the carts frame: each asks the lock, then a file dialog, then the program list files.
class ProgramListButtons : public QObject
{
    Q_OBJECT
public:
    // `focusCategoryBox` gives the focus to the catalogue's category box when it shows.
    ProgramListButtons(Station& station, QWidget* dialogParent, std::function<void()> focusCategoryBox);

    void savePlayer(int player);
    void loadPlayer(int player);
    void appendToPlayer(int player);
    void saveCarts();
    void loadCarts();

private:
    bool lockAllows() const;
    // Runs `work` between the two focus moves every button makes.
    void withFocus(const std::function<void()>& work);
    void save(int target);

    Station& station_;
    QWidget* dialogParent_;
    std::function<void()> focusCategoryBox_;
};

} // namespace zarvo
