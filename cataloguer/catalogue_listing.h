#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace zarvo::cataloguer {

// "catalog.rtf": a printable listing of a catalogue, one page per category and one
// line per file ("duration -> file name"), made from the catalogue's own lines as the
// build writes them, so the catalogue is never read back.
class CatalogueListing
{
public:
    explicit CatalogueListing(const QDateTime& created);

    // Catalogue text (Windows-1252, CR LF or LF line ends), whole lines.
    void addLines(QByteArrayView text);
    void addLine(QByteArrayView line);
    // The document; the listing takes no more lines afterwards.
    QByteArray finish();

private:
    QByteArray out_;
    QByteArray previousCategory_;
    QByteArray fileName_;
    QByteArray duration_;
    bool haveName_ = false;
    bool haveDuration_ = false;
};

// The listing of a whole catalogue file's text.
QByteArray catalogueListing(const QByteArray& catalogue, const QDateTime& created);

// The fixed document head: code page, fonts, colours, the "Normal" style, the
// information group and an A4 page.
QByteArray catalogueListingHeader(const QDateTime& created);

} // namespace zarvo::cataloguer
