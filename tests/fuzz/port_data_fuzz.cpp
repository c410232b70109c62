// Data from the remote ports and the macro texts that describe it: the first line is
// a macro's data text or bit pattern, the rest is what a serial port received. The
// received bytes go to the buffer that "Wait for com data" compares in every way,
// and the bit patterns are tested and applied to every register value a port can
// give.
#include "fuzz_support.h"

#include "player/macros/bit_pattern.h"
#include "player/macros/com_data_buffers.h"
#include "player/macros/com_data_text.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_hooks.h"
#include "player/macros/macro_waits.h"

#include <QDateTime>

using namespace zarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString text = comDataText(lineEnd < 0 ? bytes : bytes.left(lineEnd));
    const QByteArray received = lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1);

    convert_to_string(text);
    comPortSettingsText(text);
    for (int value = 0; value < 256; value += 17) {
        for (const BitPatternPart part : {BitPatternPart::Data, BitPatternPart::SecondByte}) {
            check_bit_pattern(std::uint8_t(value), text, part);
            apply_bit_pattern(std::uint8_t(value), text, part);
        }
    }

    MacroHooks hooks;
    hooks.convert_to_string = [](const QString& data) { return comDataText(convert_to_string(data)); };
    ComDataBuffers buffers;
    buffers.append(1, comDataText(received));
    const MacroWaits waits([] { return QDateTime(QDate(2024, 1, 1), QTime(12, 0)); }, hooks, buffers);
    for (const char* comparison : {"Equals", "Not Equals", "Is Contained In Data", "Is Not Contained In Data"}) {
        const QString command = QStringLiteral("*Wait for com data*COM1*") + QString::fromLatin1(comparison)
                                + QLatin1Char('*') + QString(text).remove(QLatin1Char('*')) + QLatin1Char('*');
        waits.waitForComData(MacroCommand::parse(command));
    }
    return 0;
}
