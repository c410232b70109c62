/*
 * Keeps the tab captions and the selected tab, and turns clicks into navigate and refresh signals
 * that carry the selected view's index; names and addresses are read from the settings at each
 * call.
 */
#include "player/services/web_tabs.h"

namespace zarvo {
namespace {

// Captions number tabs from 1, so tab 0 reads "Un Assigned 1".
QString unassigned(int tab)
{
    return QStringLiteral("Un Assigned %1").arg(tab + 1);
}

} // namespace

WebTabs::WebTabs(PlayerSettings& settings, QObject* parent) : QObject(parent), settings_(settings)
{
    for (int tab = 0; tab < kTabs; ++tab)
        captions_[size_t(tab)] = unassigned(tab);
}

void WebTabs::takeTabNames()
{
    for (int tab = 0; tab < kTabs; ++tab) {
        const QString& name = settings_.values().Web_tab_name[size_t(tab)];
        captions_[size_t(tab)] = name.isEmpty() ? unassigned(tab) : name;
    }
    emit changed();
}

void WebTabs::Web_tab_strip_Click(int tab)
{
    if (tab < 0 || tab >= kTabs)
        return;
    // changed fires only when the selection moves, but the page reloads on every click, even on
    // the tab already shown.
    if (selected_ != tab) {
        selected_ = tab;
        emit changed();
    }
    reload_web_page();
}

void WebTabs::reload_web_page()
{
    emit navigate(selected_, settings_.values().Web_address[size_t(selected_)]);
}

void WebTabs::refresh_web_page()
{
    emit refresh(selected_);
}

} // namespace zarvo
