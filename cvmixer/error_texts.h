#pragma once

#include <QString>

namespace cvmixer {

// The description the control's ReturnError event carries with each code.
QString errorText(int code);

} // namespace cvmixer
