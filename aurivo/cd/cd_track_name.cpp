/*
 * Recognises the track paths for discs and CUE images, and checks on disk that the holder part is
 * a block device or a regular ".cue" file.
 */
#include "aurivo/cd/cd_track_name.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace aurivo {

namespace {

// Kind of file at `path` without following it into a directory listing.
mode_t fileType(const QString& path)
{
    struct stat info {};
    // A path that cannot be stat'ed gives 0, which matches neither a regular file nor a block
    // device.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

} // namespace

bool isCueSheetFile(const QString& path)
{
    return path.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive) && fileType(path) == S_IFREG;
}

std::optional<CdTrackName> parseCdTrackName(const QString& path)
{
    static const QRegularExpression name(QStringLiteral("^track(\\d{1,2})\\.cda$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A path with no slash, or with only a leading one as in "/Track01.cda", leaves no holder and
    // is refused.
    if (slash <= 0)
        return std::nullopt;
    const QRegularExpressionMatch match = name.match(QStringView(path).mid(slash + 1));
    if (!match.hasMatch())
        return std::nullopt;
    const int track = match.captured(1).toInt();
    // Track 0, whether written "Track0.cda" or "Track00.cda", is refused.
    if (track < 1)
        return std::nullopt;
    const QString holder = path.left(slash);
    // The block device test comes before the CUE test; "/dev/sr0/Track02.cda" gives holder
    // "/dev/sr0" and track 2 when /dev/sr0 is a block device.
    if (fileType(holder) == S_IFBLK)
        return CdTrackName{holder, CdTrackName::Holder::Drive, track};
    if (isCueSheetFile(holder))
        return CdTrackName{holder, CdTrackName::Holder::Image, track};
    return std::nullopt;
}

QString cdTrackFileName(int track)
{
    return QStringLiteral("Track%1.cda").arg(track, 2, 10, QLatin1Char('0'));
}

} // namespace aurivo
