#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zarvo::cataloguer {

// "catalog.rtf": a printable listing of a catalogue, one page per category and one
// line per file ("duration -> file name"), made from the catalogue's own lines.
QByteArray catalogueListing(const QByteArray& catalogue, const QDateTime& created);

// The fixed document head: code page, fonts, colours, the "Normal" style, the
// information group and an A4 page.
QByteArray catalogueListingHeader(const QDateTime& created);

} // namespace zarvo::cataloguer
