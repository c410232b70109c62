#pragma once

#include <QString>

namespace zarvo {

// A ".fil" fill template found in a catalogue; the template's rows are read only when
// the auto program uses it.
struct FillTemplateRef
{
    QString file_name; // e.g. "Morning.fil"
    QString category;  // relative directory, "\" separators, no trailing "\"
    QString name;      // file name without its extension
    QString directory; // native catalogue directory with a trailing "/"
};

} // namespace zarvo
