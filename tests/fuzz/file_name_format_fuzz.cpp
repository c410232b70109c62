// A category's file name format (from "category.csf") applied to an audio file's
// name: the input's first line is the format, the second the file name.
#include "fuzz_support.h"

#include "cataloguer/file_name_format.h"
#include "common/text_file.h"
#include "common/windows1252.h"

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = splitTextLines(decodeWindows1252(bytes));
    InformationRecord record;
    cataloguer::read_file_name_format(lines.value(1), lines.value(0), record);
    return 0;
}
