/*
 * Holds the information panel's state: a record for the 16 text fields, two colours, the
 * sponsorship box, sample text, loudness texts and 19 apply marks. The set methods change values
 * as a reader does and leave marks alone. The edit, choose and click methods are operator changes
 * and also set the matching mark. applyLines parses through readInformationLines and, unless disp
 * is 1, skips every field whose mark is on, so marked edits survive a reload. toRecord folds
 * colours and box back into one record for lines() and Save_ain, and every change emits changed().
 */
#include "information_panel.h"

#include "information_file.h"

#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/text_file.h"

#include <QFileInfo>

#include <cmath>

namespace zarvo::cataloguer {
namespace {

// The order matches the Field enum, so box i on the panel edits kFieldKeys[i]. Colour and
// sponsorship keys are absent and handled apart in applyLines.
constexpr InformationKey kFieldKeys[InformationPanel::kTextFields] = {
    InformationKey::SongName,  InformationKey::Artist,      InformationKey::Composer,   InformationKey::FadeIn,
    InformationKey::FadeOut,   InformationKey::CdNumber,    InformationKey::Album,      InformationKey::AdditionalInfo,
    InformationKey::Volume,    InformationKey::CatalogNo,   InformationKey::TalkIn,     InformationKey::TalkOut,
    InformationKey::TimesPerDay, InformationKey::SongPace,  InformationKey::Duration,   InformationKey::Version,
};

// Linear search; it returns -1 for keys without a text box, which applyLines then ignores.
int fieldOfKey(InformationKey key)
{
    for (int i = 0; i < InformationPanel::kTextFields; ++i) {
        if (kFieldKeys[i] == key)
            return i;
    }
    return -1;
}

} // namespace

InformationKey InformationPanel::keyOfField(int field)
{
    // There is no range check, so field must be 0..15.
    return kFieldKeys[field];
}

// The record starts with every value empty, as after clear().
InformationPanel::InformationPanel(QObject* parent) : QObject(parent), record_(emptyInformationRecord()) {}

void InformationPanel::setField(int index, const QString& value)
{
    record_.value(keyOfField(index)) = value;
    emit changed();
}

void InformationPanel::setRecord(const InformationRecord& record)
{
    record_ = record;
    emit changed();
}

void InformationPanel::setBackgroundColour(qint32 colour)
{
    background_ = colour;
    emit changed();
}

void InformationPanel::setTextColour(qint32 colour)
{
    text_ = colour;
    emit changed();
}

void InformationPanel::setCheckPaid(int state)
{
    checkPaid_ = state;
    emit changed();
}

void InformationPanel::setMark(int index, bool on)
{
    // There is no range check, so index must be below kMarks (19).
    marks_[static_cast<size_t>(index)] = on;
    emit changed();
}

void InformationPanel::setSampleText(const QString& text)
{
    sample_ = text;
    emit changed();
}

void InformationPanel::editField(int index, const QString& value)
{
    record_.value(keyOfField(index)) = value;
    // The mark shares the field's index, since marks 0..15 belong to the text fields.
    marks_[static_cast<size_t>(index)] = true;
    emit changed();
}

void InformationPanel::chooseBackgroundColour(qint32 colour)
{
    background_ = colour;
    marks_[kBackgroundMark] = true;
    emit changed();
}

void InformationPanel::chooseTextColour(qint32 colour)
{
    text_ = colour;
    marks_[kTextColourMark] = true;
    emit changed();
}

void InformationPanel::clickCheckPaid(int state)
{
    checkPaid_ = state;
    marks_[kPaidMark] = true;
    emit changed();
}

void InformationPanel::clear()
{
    // Unlike the reset in applyLines, this also drops the measurement texts; the sample text is
    // kept.
    record_ = emptyInformationRecord();
    background_ = kWindowBackgroundColour;
    text_ = kWindowTextColour;
    checkPaid_ = 0;
    marks_.fill(false);
    loudness_.clear();
    peak_.clear();
    emit changed();
}

void InformationPanel::setMeasurement(const LoudnessMeasurement* measurement)
{
    const auto figure = [](double value, const char* unit) {
        // Values show one decimal, so -14.27 LUFS shows as "-14.3 LUFS". A non-finite value such
        // as the all-gated -inf shows as "-inf".
        return (std::isfinite(value) ? QString::number(value, 'f', 1) : QStringLiteral("-inf")) + QLatin1Char(' ')
               + QLatin1String(unit);
    };
    loudness_ = measurement ? figure(measurement->integratedLufs, "LUFS") : QString();
    peak_ = measurement ? figure(measurement->truePeakDbtp, "dBTP") : QString();
    emit changed();
}

void InformationPanel::copyFrom(const InformationPanel& other)
{
    record_ = other.record_;
    background_ = other.background_;
    text_ = other.text_;
    checkPaid_ = other.checkPaid_;
    marks_ = other.marks_;
    sample_ = other.sample_;
    loudness_ = other.loudness_;
    peak_ = other.peak_;
    emit changed();
}

void InformationPanel::applyLines(const QStringList& lines, int disp)
{
    // With disp 1, values, colours, box and marks are reset first, so takes() accepts every key
    // the file gives.
    if (disp == 1) {
        record_ = emptyInformationRecord();
        background_ = kWindowBackgroundColour;
        text_ = kWindowTextColour;
        checkPaid_ = 0;
        marks_.fill(false);
    }
    // Only keys the reader marked present touch the panel. A missing or rejected line therefore
    // keeps the panel's current value.
    const InformationRead read = readInformationLines(lines);
    for (const InformationField& f : informationFields()) {
        if (!read.has(f.key))
            continue;
        const QString& value = read.record.value(f.key);
        if (f.key == InformationKey::Colour || f.key == InformationKey::ColourText) {
            const bool background = f.key == InformationKey::Colour;
            // The reader's signed number text is turned back into qint32 through integerPrefix.
            if (takes(background ? kBackgroundMark : kTextColourMark, disp))
                (background ? background_ : text_) = qint32(integerPrefix(value));
        } else if (f.key == InformationKey::SponsAd) {
            if (takes(kPaidMark, disp))
                checkPaid_ = integerPrefix(value);
        } else {
            const int index = fieldOfKey(f.key);
            // Keys with no text box are dropped, and the field index also serves as the mark
            // index.
            if (index >= 0 && takes(index, disp))
                record_.value(f.key) = value;
        }
    }
    // The sample text is reset after every read, whatever disp is.
    sample_ = QStringLiteral("Sample Text");
    emit changed();
}

bool InformationPanel::Read_AIN(const QString& configFileName, int disp, const ErrorLog& errorLog)
{
    // A missing path, or one that is not a regular file, is not an error: only the sample text
    // changes and the result is true.
    if (!QFileInfo(configFileName).isFile()) {
        setSampleText(QStringLiteral("No AIN Exists"));
        return true;
    }
    return trapErrors(errorLog, QStringLiteral("Function Read_AIN"), [&] {
        // When reading fails, nothing on the panel changes, sample text included.
        const auto lines = readTextLines(configFileName);
        if (!lines)
            throw RoutineError(QStringLiteral("Can't open ") + configFileName, RoutineError::PermissionDenied);
        applyLines(*lines, disp);
    });
}

InformationRecord InformationPanel::toRecord() const
{
    // The record's own colour and sponsorship values are replaced by the separate members, which
    // are the ones the setters change.
    InformationRecord out = record_;
    out.colour = numberTextWithSign(background_);
    out.colourText = numberTextWithSign(text_);
    // The box state is written as plain integer text, unlike the signed form used for colours.
    out.sponsAd = QString::number(checkPaid_);
    return out;
}

QStringList InformationPanel::lines() const
{
    return toRecord().toLines();
}

bool InformationPanel::Save_ain(const QString& fileName, const ErrorLog& errorLog) const
{
    // Writes the same 19 lines that lines() returns, both built through toRecord.
    return writeInformationFile(fileName, toRecord(), errorLog);
}

} // namespace zarvo::cataloguer
