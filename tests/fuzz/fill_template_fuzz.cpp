// A ".fil" fill template as a template fill reads it for every song it draws.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "player/automation/fill_template.h"

#include <cstdlib>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString file = fuzz::writeScratchFile(QStringLiteral("Mix.fil"), data, size);
    // A file that readTextLines cannot read is parsed as an empty list of lines, so parse still
    // runs on every input.
    const FillTemplate fill = FillTemplate::parse(readTextLines(file).value_or(QStringList()));
    if (int(fill.rows().size()) > FillTemplate::kRowCapacity)
        std::abort();
    // A lookup may return no row, but any row it returns, even at 2^40, must draw between 1 and
    // kSongsLimit songs.
    for (qint64 position : {qint64(0), qint64(1), qint64(299), qint64(1) << 40}) {
        const FillTemplateRow* row = fill.rowForPosition(position);
        if (row && (row->songs < 1 || row->songs > FillTemplate::kSongsLimit))
            std::abort();
    }
    return 0;
}
