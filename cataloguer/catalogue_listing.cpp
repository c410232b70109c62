/*
 * Turns catalogue text into an RTF listing with one page per category and one line per file. The
 * constructor writes the fixed head. addLines splits text into lines and feeds each to addLine,
 * which keeps the current category, file name and duration between calls. addLine appends a
 * category heading or a "duration -> name" line as soon as it has what it needs. finish closes the
 * document and hands it over, so it must come last. catalogueListing runs the whole sequence over
 * one catalogue.
 */
#include "catalogue_listing.h"

#include "common/byte_lines.h"

namespace zarvo::cataloguer {
namespace {

const QByteArray kOrganisation = "Zarvo Studio";

// Builds an RTF date group from the fields as plain unpadded numbers, so March at 9:05 gives
// "\mo3" and "\hr9\min5".
QByteArray rtfTime(const char* group, const QDateTime& t)
{
    return QByteArray("{\\") + group + "\\yr" + QByteArray::number(t.date().year()) + "\\mo" +
           QByteArray::number(t.date().month()) + "\\dy" + QByteArray::number(t.date().day()) + "\\hr" +
           QByteArray::number(t.time().hour()) + "\\min" + QByteArray::number(t.time().minute()) + "}";
}

// Text from the catalogue (Windows-1252 bytes) as RTF: the three control characters
// escaped, bytes beyond ASCII written as \'hh so the document stays 7-bit.
QByteArray rtfText(QByteArrayView text)
{
    QByteArray out;
    // The extra 8 bytes are only a first guess for escapes; the array still grows when more are
    // needed.
    out.reserve(text.size() + 8);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte >= 0x80) {
            out += "\\'";
            // Always two lowercase hex digits, since every byte here is 0x80 or above, so byte
            // 0xE9 becomes \'e9.
            out += QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QByteArray catalogueListingHeader(const QDateTime& created)
{
    QByteArray h;
    // Fixed groups that every listing starts with: font table, colour table and the style sheet
    // with the single "Normal" paragraph style.
    h += "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang3081\\deflangfe3081"
         "{\\fonttbl"
         "{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}"
         "{\\f1\\fswiss\\fcharset0\\fprq2 Arial;}"
         "{\\f2\\froman\\fcharset238\\fprq2 Times New Roman CE;}"
         "{\\f3\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}"
         "{\\f4\\froman\\fcharset161\\fprq2 Times New Roman Greek;}"
         "{\\f5\\froman\\fcharset162\\fprq2 Times New Roman Tur;}"
         "{\\f6\\froman\\fcharset186\\fprq2 Times New Roman Baltic;}"
         "{\\f7\\fswiss\\fcharset238\\fprq2 Arial CE;}"
         "{\\f8\\fswiss\\fcharset204\\fprq2 Arial Cyr;}"
         "{\\f9\\fswiss\\fcharset161\\fprq2 Arial Greek;}"
         "{\\f10\\fswiss\\fcharset162\\fprq2 Arial Tur;}"
         "{\\f11\\fswiss\\fcharset186\\fprq2 Arial Baltic;}}\r\n"
         "{\\colortbl;"
         "\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
         "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
         "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
         "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}\r\n"
         "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\adjustright \\f1\\fs32\\lang3081\\langfe3081\\cgrid \\snext0 Normal;}"
         "{\\*\\cs10 \\additive Default Paragraph Font;}}\r\n";
    // `created` stands for both the creation and the revision time, and kOrganisation fills both
    // author and operator.
    h += "{\\info{\\title This is page 1}{\\author " + kOrganisation + "}{\\operator " + kOrganisation + "}" +
         rtfTime("creatim", created) + rtfTime("revtim", created) +
         "{\\version1}{\\edmins0}{\\nofpages1}{\\nofwords0}{\\nofchars0}{\\nofcharsws0}}\r\n";
    // Page and section setup, ending in the paragraph format that every later line of the listing
    // is written in.
    h += "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\\gutter0 "
         "\\widowctrl\\ftnbj\\aenddoc\\formshade\\viewkind1\\viewscale100\\fet0"
         "\\sectd \\linex0\\endnhere\\sectdefaultcl "
         "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
         "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
         "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}\r\n"
         "\\pard\\plain \\ql \\li0\\ri0\\widctlpar\\adjustright \\f1\\fs32\\lang3081\\langfe3081\\cgrid \r\n";
    return h;
}

CatalogueListing::CatalogueListing(const QDateTime& created) : out_(catalogueListingHeader(created)) {}

void CatalogueListing::addLines(QByteArrayView text)
{
    for (const QByteArrayView line : splitByteLines(text))
        addLine(line);
}

void CatalogueListing::addLine(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    // An index of -1 means no "=" and 0 means an empty key, so both are passed over. Only a blank
    // line ends a record; other lines without a key leave a half-built record as it is.
    if (eq < 1) {
        if (line.trimmed().isEmpty())
            haveName_ = haveDuration_ = false; // a record ends here
        return;
    }
    const QByteArrayView key = line.first(eq);
    // The three spaces are kept in the stored category and file name, and the category comparison
    // below includes them. Only the duration loses them when it is trimmed.
    const QByteArray value = line.sliced(eq + 1).toByteArray() + "   ";
    if (key == "CATAGORY") {
        // A heading and page break appear only when the category changes, so repeated CATAGORY
        // lines for the same category add nothing. The first category always gets one.
        if (value != previousCategory_)
            out_ += "{\\b \\fs22 \\page CATEGORY-->" + rtfText(value) + " }\r\n";
        previousCategory_ = value;
    } else if (key == "FNAME") {
        // A second FNAME before any DURATION replaces the first, so the earlier name is never
        // listed.
        fileName_ = value;
        haveName_ = true;
    } else if (key == "DURATION") {
        duration_ = value.trimmed();
        haveDuration_ = true;
    }
    // Name and duration may come in either order. FNAME=a.wav followed by DURATION=3:20 gives
    // "3:20 -> a.wav   ", after which both flags are cleared for the next file.
    if (haveName_ && haveDuration_) {
        out_ += "{\\fs22 \\par " + rtfText(duration_) + " -> " + rtfText(fileName_) + "}\r\n";
        haveName_ = haveDuration_ = false;
    }
}

QByteArray CatalogueListing::finish()
{
    // Closes the outermost group that the header opened with "{\rtf1".
    out_ += "}";
    return std::move(out_);
}

QByteArray catalogueListing(const QByteArray& catalogue, const QDateTime& created)
{
    CatalogueListing listing(created);
    listing.addLines(catalogue);
    return listing.finish();
}

} // namespace zarvo::cataloguer
