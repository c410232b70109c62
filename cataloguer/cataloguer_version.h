#pragma once

#include <QString>

namespace zarvo::cataloguer {

// "Cataloguer - V1.0.0": the window caption when no build is running.
inline QString cataloguerCaption()
{
    return QStringLiteral("Cataloguer - V%1.%2.%3").arg(ZARVO_VERSION_MAJOR).arg(ZARVO_VERSION_MINOR).arg(ZARVO_VERSION_PATCH);
}

} // namespace zarvo::cataloguer
