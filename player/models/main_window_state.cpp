/*
 * Holds what the main window shows and emits changed() after each edit. Most setters go through
 * assign, which emits only when the value really differs, while the tab additions always emit. The
 * lower right tab strip starts with the three tabs of the design, all with empty keys, and
 * start-up appends three more; selecting a tab also switches the lower frame to the one that tab
 * names.
 */
#include "player/models/main_window_state.h"

namespace zarvo {

MainWindowState::MainWindowState(QObject* parent)
    : QObject(parent),
      autoTimeTabs_{{QStringLiteral("Time Display"), QString(), LowerFrame::Time},
                    {QStringLiteral("Auto Program"), QString(), LowerFrame::AutoProgram},
                    {QStringLiteral("Player 2"), QString(), LowerFrame::Player2}}
{
}

// T needs == and assignment; an unchanged value emits nothing, so views do not redraw for it.
template <typename T>
void MainWindowState::assign(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
}

void MainWindowState::showLowerFrame(LowerFrame frame)
{
    assign(lowerFrame_, frame);
}

void MainWindowState::addStartupTabs()
{
    autoTimeTabs_.append({QStringLiteral("Carts"), QStringLiteral("Carts_frame"), LowerFrame::Carts});
    autoTimeTabs_.append({QStringLiteral("Macros"), QStringLiteral("macros_frame"), LowerFrame::Macro});
    autoTimeTabs_.append({QStringLiteral("Internet"), QStringLiteral("internet_frame"), LowerFrame::Internet});
    // 8000 twips is about 533 pixels at 15 twips per pixel.
    autoTimeTabWidthTwips_ = 8000;
    emit changed();
}

void MainWindowState::addAutoTimeTab(const AutoTimeTab& tab)
{
    // No check for a tab already present: each call appends one more.
    autoTimeTabs_.append(tab);
    emit changed();
}

void MainWindowState::selectAutoTimeTab(int index)
{
    // An index outside the list leaves tab and frame as they were and emits nothing.
    if (index < 0 || index >= autoTimeTabs_.size())
        return;
    // Both differences are taken before assigning, so a change of tab, of frame or of both emits
    // changed() only once.
    const bool tabChanged = selectedAutoTimeTab_ != index;
    const bool frameChanged = lowerFrame_ != autoTimeTabs_[index].frame;
    selectedAutoTimeTab_ = index;
    lowerFrame_ = autoTimeTabs_[index].frame;
    if (tabChanged || frameChanged)
        emit changed();
}

void MainWindowState::setPlayerOptionsVisible(int player, bool visible)
{
    // player indexes a two-element array without a check, so it must be 0 or 1.
    assign(playerOptionsVisible_[player], visible);
}

QStringList MainWindowState::logFileTabCaptions()
{
    // The order matches the LogFileTab values 0 to 3.
    return {QStringLiteral("Log"), QStringLiteral("Files"), QStringLiteral("Errors"), QStringLiteral("Auto")};
}

void MainWindowState::selectLogFileTab(LogFileTab tab)
{
    assign(logFileTab_, tab);
}

void MainWindowState::setSplashVisible(bool visible)
{
    assign(splashVisible_, visible);
}

void MainWindowState::setSplashProgressText(const QString& text)
{
    assign(splashProgressText_, text);
}

void MainWindowState::setLockFramePositionTwips(QPoint position)
{
    assign(lockFramePositionTwips_, position);
}

void MainWindowState::setLockFrameVisible(bool visible)
{
    assign(lockFrameVisible_, visible);
}

void MainWindowState::setSimpleMode(bool on)
{
    assign(simpleMode_, on);
}

void MainWindowState::setFilePattern(const QString& pattern)
{
    assign(filePattern_, pattern);
}

QRect MainWindowState::normalGeometry(bool simpleMode)
{
    // Worked in pixels: -55 twips is qRound(-3.67) = -4, 15360 is 1024, 11900 is 793 and 11325 is
    // 755, so Simple Mode makes the window 38 pixels taller.
    return QRect(twipsToPixels(-55), twipsToPixels(-55), twipsToPixels(15360), twipsToPixels(simpleMode ? 11900 : 11325));
}

} // namespace zarvo
