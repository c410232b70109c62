#pragma once

#include "player/catalogue/catalogue_service.h"

#include <QProgressBar>

namespace zarvo {

// The thin catalogue-reload bar of the main window (catalog_reload_progress): it
// follows the bytes read by every catalogue load.
class CatalogReloadProgress : public QProgressBar
{
    Q_OBJECT

public:
    explicit CatalogReloadProgress(CatalogueService& catalogue, QWidget* parent = nullptr);
};

} // namespace zarvo
