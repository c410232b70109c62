#pragma once

#include "common/information_record.h"

#include <QString>
#include <QStringList>

namespace zarvo::cataloguer {

// The field names a file name format may use between "<*" and "*>", in the order
// the settings panel offers them.
const QStringList& fileNameFormatItems();

// Fills fields of `record` from `fileName` (with its extension) by the category's
// file name format: literal text with tokens "<*NAME*>". Literals match without
// regard to case; the text between them goes to the token before. False when the
// format is malformed or does not fit the name; fields set before that keep their
// values. An empty format is accepted and sets nothing.
bool read_file_name_format(const QString& fileName, const QString& controlString, InformationRecord& record);

} // namespace zarvo::cataloguer
