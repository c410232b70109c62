#include "information_panel.h"

#include "common/key_value_line.h"
#include "common/numbers.h"
#include "common/routine_error.h"
#include "common/text_file.h"
#include "common/atomic_file.h"

#include <QFileInfo>

namespace zarvo::cataloguer {
namespace {

constexpr InformationKey kFieldKeys[InformationPanel::kTextFields] = {
    InformationKey::SongName,  InformationKey::Artist,      InformationKey::Composer,   InformationKey::FadeIn,
    InformationKey::FadeOut,   InformationKey::CdNumber,    InformationKey::Album,      InformationKey::AdditionalInfo,
    InformationKey::Volume,    InformationKey::CatalogNo,   InformationKey::TalkIn,     InformationKey::TalkOut,
    InformationKey::TimesPerDay, InformationKey::SongPace,  InformationKey::Duration,   InformationKey::Version,
};

int fieldOfKey(InformationKey key)
{
    for (int i = 0; i < InformationPanel::kTextFields; ++i) {
        if (kFieldKeys[i] == key)
            return i;
    }
    return -1;
}

} // namespace

InformationRecord emptyInformationRecord()
{
    InformationRecord record;
    for (const InformationField& f : informationFields())
        record.value(f.key).clear();
    return record;
}

InformationKey InformationPanel::keyOfField(int field)
{
    return kFieldKeys[field];
}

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
    record_ = emptyInformationRecord();
    background_ = kWindowBackgroundColour;
    text_ = kWindowTextColour;
    checkPaid_ = 0;
    marks_.fill(false);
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
    emit changed();
}

void InformationPanel::applyLines(const QStringList& lines, int disp)
{
    if (disp == 1) {
        record_ = emptyInformationRecord();
        background_ = kWindowBackgroundColour;
        text_ = kWindowTextColour;
        checkPaid_ = 0;
        marks_.fill(false);
    }
    for (const QString& line : lines) {
        const auto kv = splitKeyValueLine(QStringView(line).trimmed());
        if (!kv)
            continue;
        const auto key = informationKeyFromName(kv->key);
        if (!key)
            continue;
        const QString& value = kv->value;
        const InformationValueKind kind = informationField(*key).kind;
        if (*key == InformationKey::Colour || *key == InformationKey::ColourText) {
            const int markIndex = *key == InformationKey::Colour ? kBackgroundMark : kTextColourMark;
            qint32 colour = 0;
            if (value.isEmpty() || !takes(markIndex, disp) || !colourFromNumber(numericPrefix(value), &colour))
                continue;
            (*key == InformationKey::Colour ? background_ : text_) = colour;
            continue;
        }
        if (*key == InformationKey::SponsAd) {
            if (takes(kPaidMark, disp))
                checkPaid_ = integerPrefix(value);
            continue;
        }
        const int index = fieldOfKey(*key);
        if (index < 0 || !takes(index, disp))
            continue;
        QString& target = record_.value(*key);
        if (kind == InformationValueKind::Seconds || kind == InformationValueKind::Number) {
            target = numberTextWithSign(numericPrefix(value));
        } else if (kind == InformationValueKind::Percent) {
            const double volume = numericPrefix(value);
            if (volume > 0 && volume <= 100)
                target = numberTextWithSign(volume);
        } else {
            target = value;
        }
    }
    sample_ = QStringLiteral("Sample Text");
    emit changed();
}

bool InformationPanel::Read_AIN(const QString& configFileName, int disp, const ErrorLog& errorLog)
{
    if (!QFileInfo(configFileName).isFile()) {
        setSampleText(QStringLiteral("No AIN Exists"));
        return true;
    }
    return trapErrors(errorLog, QStringLiteral("Function Read_AIN"), [&] {
        const auto lines = readTextLines(configFileName);
        if (!lines)
            throw RoutineError(QStringLiteral("Can't open ") + configFileName, RoutineError::PermissionDenied);
        applyLines(*lines, disp);
    });
}

QStringList InformationPanel::lines() const
{
    InformationRecord out = record_;
    out.colour = numberTextWithSign(background_);
    out.colourText = numberTextWithSign(text_);
    out.sponsAd = QString::number(checkPaid_);
    return out.toLines();
}

bool InformationPanel::Save_ain(const QString& fileName, const ErrorLog& errorLog) const
{
    return trapErrors(errorLog, QStringLiteral("Function Save_ain"), [&] {
        bool lossless = true;
        const QByteArray bytes = encodeTextLines(lines(), &lossless);
        if (!lossless)
            throw RoutineError(QStringLiteral("Information holds characters Windows-1252 cannot store: ") + fileName,
                               RoutineError::BadFileName);
        QString error;
        if (!replaceFileAtomically(fileName, bytes, &error))
            throw RoutineError(error + QStringLiteral(": ") + fileName, RoutineError::PermissionDenied);
    });
}

} // namespace zarvo::cataloguer
