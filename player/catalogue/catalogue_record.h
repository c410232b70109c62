#pragma once

#include "common/information_record.h"

#include <QString>

namespace zarvo {

// One record of a "catalog.zarvo" file as written: the file's directory relative to
// the catalogue directory (key "CATAGORY", with its trailing "\"), its file name and
// its information lines.
struct CatalogueRecord
{
    QString catagory;
    QString fname;
    InformationRecord information;
};

} // namespace zarvo
