#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zarvo {

// A player row made straight from a file of the "Files" tab, without the catalogue.
struct FileListTrack
{
    enum class Kind { Audio, Program, Macro };

    Kind kind = Kind::Audio;
    QString description;    // directory and file name; "<<--Program-->>" + name for a list file
    QString directory;      // native, with its trailing "/"
    QString relative_path;  // the file name
    QString scriptText;     // the script row of a macro file
    QString catalog_no = QStringLiteral("----");
    QString status = QStringLiteral("Loaded");
    double duration = 0;
    double remaining = 0;
    double fade_out = 0;
    double talk_in = 0;
    double talk_out = 0;
    double start_time = -99999;
    double fade_start = 0;
    qint16 volume = 100;
    qint32 colour = 0;      // the window background system colour
    qint32 text_colour = 0; // the window text system colour
    bool spons_ad = false;
};

// The row for `fileName` in `directory`. An audio file is measured with `measure` (the
// probe deck; none when working off line), and its cross-over and talk points come
// from DEFAULT_CROSS_FADE_PERCENT and DEFAULT_TALK_TIME_PERCENT (kDefaultCrossFadePercent and 98 when those
// are 0 or less).
FileListTrack fileListTrack(const QString& directory, const QString& fileName,
                            const std::function<double(const QString&)>& measure, double crossFadePercent,
                            double talkTimePercent);

} // namespace zarvo
