/*
 * Assembles a RIFF file in memory from chained calls. chunk() appends an id, a little-endian
 * 32-bit size, the content, and one pad byte when the content length is odd. bytes() rebuilds the
 * whole file from the stored chunks on each call, prefixing "RIFF", the size and the form type.
 * fmtContent gives the content of a WAVE format chunk whose block align is taken as given or
 * derived from bits and channels.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <utility>
#include <vector>

// Builds RIFF files chunk by chunk so a test can state exactly the layout it needs.
class WavBuilder
{
public:
    explicit WavBuilder(QByteArray formType = "WAVE") : formType_(std::move(formType)) {}

    static QByteArray le16(std::uint16_t v)
    {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray le32(std::uint32_t v)
    {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }

    // A "fmt " content of 16 bytes (no extra-size field) or 18 bytes and more.
    static QByteArray fmtContent(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                 std::uint16_t bits, bool withExtraSize = true, std::uint16_t blockAlign = 0)
    {
        // A derived block is bits / 8 × channels, with 0 bits counted as 16: 16 bits × 2 channels
        // gives 4. Integer division makes 4-bit samples give 0.
        const std::uint16_t align = blockAlign ? blockAlign : std::uint16_t((bits ? bits : 16) / 8 * channels);
        // Field order is tag, channels, rate, byte rate, block align, bits. The byte rate align ×
        // rate is unsigned 32-bit arithmetic, so a large product wraps.
        QByteArray c = le16(tag) + le16(channels) + le32(rate) + le32(align * rate) + le16(align) + le16(bits);
        if (withExtraSize)
            c += le16(0);
        return c;
    }

    WavBuilder& chunk(const QByteArray& id, const QByteArray& content)
    {
        chunks_ += id + le32(std::uint32_t(content.size())) + content;
        if (content.size() & 1)
            chunks_ += '\0';
        return *this;
    }

    // The RIFF size counts the 4-byte form type plus every chunk, pad bytes included.
    QByteArray bytes() const { return "RIFF" + le32(std::uint32_t(4 + chunks_.size())) + formType_ + chunks_; }

    bool save(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes()) == bytes().size();
    }

private:
    QByteArray formType_;
    QByteArray chunks_;
};
