/*
 * Keeps a thin, textless 0 to 100 bar in step with catalogue loads: every load start resets it to
 * 0 and each progress report sets its percent, ignoring the second argument.
 */
#include "player/ui/catalogue/catalog_reload_progress.h"

namespace zarvo {

CatalogReloadProgress::CatalogReloadProgress(CatalogueService& catalogue, QWidget* parent) : QProgressBar(parent)
{
    setObjectName(QStringLiteral("catalog_reload_progress"));
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setMaximumHeight(8);
    connect(&catalogue, &CatalogueService::loadStarted, this, [this] { setValue(0); });
    connect(&catalogue, &CatalogueService::loadProgress, this, [this](int percent, int) { setValue(percent); });
}

} // namespace zarvo
