/*
 * Builds the display text for a wave-format bit mask, walking the bits from lowest to highest and
 * appending one piece per set bit.
 */
#include "wave_formats.h"

namespace cvmixer {

QString waveFormatsText(quint32 flags)
{
    // A zero mask gets its own text rather than an empty string.
    if (flags == 0)
        return QStringLiteral("<none>");
    // rates[bit / 4] gives 11.025 kHz for bits 0–3, 22.05 kHz for bits 4–7 and 44.1 kHz for bits
    // 8–11.
    static const char* const rates[] = {"11.025", "22.05", "44.1"};
    QString text;
    for (int bit = 0; bit < 32; ++bit) {
        if (!(flags & (1u << bit)))
            continue;
        // Bits 12 to 31 each add one invalid piece.
        if (bit >= 12) {
            text += QStringLiteral("<Invalid format>  ,");
            continue;
        }
        // Within a rate the flags run mono 8-bit, stereo 8-bit, mono 16-bit, stereo 16-bit.
        const QString rate = QString::fromLatin1(rates[bit / 4]).leftJustified(6);
        const QString channels = (bit % 2) ? QStringLiteral("Stereo") : QStringLiteral("Mono");
        // For example, bit 6 gives 22.05 kHz, Stereo, 16-bit; the rate is padded to six
        // characters, so 44.1 becomes "44.1  ".
        const QString bits = (bit % 4) < 2 ? QStringLiteral("8-bit") : QStringLiteral("16-bit");
        text += QStringLiteral("   (%1 kHz - %2 - %3)  ,").arg(rate, channels, bits);
    }
    return text;
}

} // namespace cvmixer
