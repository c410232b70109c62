#pragma once

#include <QString>

namespace aurivo {

// What an Ogg file carries, from the first packets of the streams that open it (the
// pages at its start marked as beginning a stream).
enum class OggContent {
    NotOgg,    // no Ogg page at the start (or the file cannot be read)
    Vorbis,    // a Vorbis stream among them: libvorbisfile plays it
    OtherCodec,  // Opus, FLAC, Speex …: left to FFmpeg
};

OggContent oggContentOf(const QString& path);

} // namespace aurivo
