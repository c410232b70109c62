#pragma once

#include <QStringList>

namespace zarvo {

// The public time servers every server list offers, in a fixed order; client i of
// the clock check starts on entry i.
const QStringList& timeServerList();

} // namespace zarvo
