#pragma once

#include <QList>
#include "player/models/reading_state.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace zarvo {

// The frames of the main window's lower right area; one is shown at a time.
enum class LowerFrame { Player2, Time, AutoProgram, Macro, Carts, Internet, AutoPilot };

// The pages of the left column, in the order of their tabs.
enum class LogFileTab { Log = 0, Files = 1, Errors = 2, Auto = 3 };

struct AutoTimeTab
{
    QString caption;
    QString key;
    LowerFrame frame;
    bool operator==(const AutoTimeTab&) const = default;
};

inline constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(int twips)
{
    return qRound(static_cast<double>(twips) / kTwipsPerPixel);
}

// What the main window shows, kept apart from the widgets so the start-up sequence,
// the macros and the tests change it and the window only follows changed().
class MainWindowState : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowState(QObject* parent = nullptr);

    // Lower right: the tab strip Auto_time_tab and the frame it shows.
    LowerFrame visibleLowerFrame() const { return lowerFrame_; }
    void showLowerFrame(LowerFrame frame);
    const QList<AutoTimeTab>& autoTimeTabs() const { return autoTimeTabs_; }
    int autoTimeTabWidthTwips() const { return autoTimeTabWidthTwips_; }  // 0: as designed
    // The tabs start-up adds to the three of the window's design.
    void addStartupTabs();
    // A tab a subsystem offers beyond those of start-up.
    void addAutoTimeTab(const AutoTimeTab& tab);
    int selectedAutoTimeTab() const { return selectedAutoTimeTab_; }
    void selectAutoTimeTab(int index);

    bool playerOptionsVisible(int player) const { return playerOptionsVisible_[player]; }
    void setPlayerOptionsVisible(int player, bool visible);

    // Left column: the tab strip Tab_strip_log_file.
    static QStringList logFileTabCaptions();
    LogFileTab selectedLogFileTab() const { return logFileTab_; }
    void selectLogFileTab(LogFileTab tab);

    bool splashVisible() const { return splashVisible_; }
    const QString& splashProgressText() const { return splashProgressText_; }
    void setSplashVisible(bool visible);
    void setSplashProgressText(const QString& text);

    QPoint lockFramePositionTwips() const { return lockFramePositionTwips_; }  // (left, top)
    bool lockFrameVisible() const { return lockFrameVisible_; }
    void setLockFramePositionTwips(QPoint position);
    void setLockFrameVisible(bool visible);

    // Start-up clears them; the keypad and the catalogue load keep them.
    ReadingState& readings() { return readings_; }
    const ReadingState& readings() const { return readings_; }

    // "Simple Mode" decides the height the window is put back to.
    bool simpleMode() const { return simpleMode_; }
    void setSimpleMode(bool on);

    // The main window's file browser pattern, rebuilt from the extension list.
    const QString& filePattern() const { return filePattern_; }
    void setFilePattern(const QString& pattern);

    // Where the window goes whenever it is in the normal state (neither minimised nor
    // maximised), in pixels.
    static QRect normalGeometry(bool simpleMode);
    QRect normalGeometry() const { return normalGeometry(simpleMode_); }

signals:
    void changed();

private:
    template <typename T>
    void assign(T& member, const T& value);

    LowerFrame lowerFrame_ = LowerFrame::Time;
    QList<AutoTimeTab> autoTimeTabs_;
    int autoTimeTabWidthTwips_ = 0;
    int selectedAutoTimeTab_ = 0;
    bool playerOptionsVisible_[2] = {false, false};
    LogFileTab logFileTab_ = LogFileTab::Log;
    bool splashVisible_ = false;
    QString splashProgressText_;
    QPoint lockFramePositionTwips_;
    bool lockFrameVisible_ = false;
    bool simpleMode_ = false;
    QString filePattern_;
    ReadingState readings_;
};

} // namespace zarvo
