#pragma once

#include <QString>

namespace cvmixer {

// The company registered under a multimedia manufacturer identifier, trimmed.
// Identifiers outside 0 to 172 count as 0 ("Unknown  manufacturer"); identifiers the
// registration list leaves unassigned give an empty name.
QString manufacturerName(int manufacturerId);

} // namespace cvmixer
