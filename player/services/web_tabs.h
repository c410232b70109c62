#pragma once

#include "player/models/player_settings.h"

#include <QObject>
#include <QString>

#include <array>

namespace zarvo {

// The "Internet" page: five web views at one place, one per tab of Web_tab_strip,
// with their addresses and tab names from the settings. Only the selected tab's view
// is shown and navigated; views keep their pages while hidden.
class WebTabs : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTabs = kWebTabs;

    explicit WebTabs(PlayerSettings& settings, QObject* parent = nullptr);

    // The captions of the tabs: "Un Assigned 1" to "Un Assigned 5" until the settings
    // name them.
    const std::array<QString, kTabs>& captions() const { return captions_; }
    // When the settings file has been read: the tab names become the captions.
    void takeTabNames();

    int selectedTab() const { return selected_; }
    // Which view is visible (the selected tab's).
    bool viewVisible(int view) const { return view == selected_; }

    // Click of Web_tab_strip: shows the chosen tab's view alone, then reload_web_page.
    void Web_tab_strip_Click(int tab);
    // reload_web_page: the selected tab's view goes to its address (an empty address
    // goes to the view unchanged).
    void reload_web_page();
    // refresh_web_page: the selected tab's view reloads what it shows. Used by "Refresh
    // Page" and whenever the "Internet" page is chosen.
    void refresh_web_page();

signals:
    void changed();
    void navigate(int view, const QString& address);
    void refresh(int view);

private:
    PlayerSettings& settings_;
    std::array<QString, kTabs> captions_;
    int selected_ = 0;
};

} // namespace zarvo
