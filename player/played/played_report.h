#pragma once

#include <QString>
#include <QStringView>

namespace zarvo {

// The texts one recorded play leaves behind: the fields of the daily report files and
// the song-name data for the streaming server.
namespace played_report {

inline constexpr QStringView kFieldSeparator = u" , ";

// A play's length as the reports show it: whole seconds as "HH:mm:ss", ".", and the
// hundredths rounded (185.37 -> "00:03:05.37").
QString durationText(double seconds);

// The file text without any directory and without its last extension; empty when the
// name has no "." or begins with one. Both "\" (catalogue paths) and "/" (native paths
// of cart files) separate directories.
QString title(QStringView fileText);

// The file text up to and including its last directory separator; empty without one.
QString folder(QStringView fileText);

// The catalogue number in a ten-character field: padded with blanks in front, and of a
// longer text the last ten characters.
QString catalogueNumberField(QStringView catalogueNumber);

// Whether the catalogue number text reads as a number above 0.
bool hasCatalogueNumber(QStringView catalogueNumber);

// "A" for sponsorship, else "P" with a catalogue number, else "S".
QString songType(QStringView catalogueNumber, bool sponsor);

// The request path sent to the streaming server. The title's Windows-1252 bytes are
// percent-encoded (everything but letters, digits and "-._~"), so a file name can
// neither end the request line nor add a header.
QString streamData(QStringView title, QStringView catalogueNumber, bool sponsor, double seconds);

// A moment as the played log and the played list keep it: the day number with up to
// 15 significant digits ("46000.5"; a whole day keeps its point, "46000.").
QString dayNumberText(double dayNumber);

} // namespace played_report
} // namespace zarvo
