#pragma once

#include "colours.h"
#include "common/error_log.h"
#include "common/information_record.h"
#include "information_file.h"
#include "loudness_measurement.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace zarvo::cataloguer {

// The information panel's state: the values of one information file as the panel
// holds them (texts as typed or read), its colours and sponsorship box, and the
// apply marks that say which fields "Update selected Files AIN" carries to every
// selected file.
class InformationPanel : public QObject
{
    Q_OBJECT

public:
    // Text fields, by the index of their box on the panel.
    enum Field : int {
        SongName, Artist, Composer, FadeIn, FadeOut, CdNumber, Album, AdditionalInfo,
        Volume, CatalogueNo, TalkIn, TalkOut, TimesPerDay, SongPace, Duration, Version,
    };
    static constexpr int kTextFields = 16;
    // Marks 0..15 belong to the text fields of the same index.
    static constexpr int kBackgroundMark = 16;
    static constexpr int kTextColourMark = 17;
    static constexpr int kPaidMark = 18;
    static constexpr int kMarks = 19;

    static InformationKey keyOfField(int field);

    explicit InformationPanel(QObject* parent = nullptr);

    QString field(int index) const { return record_.value(keyOfField(index)); }
    // The text fields as a record (colour and sponsorship lines are kept apart).
    const InformationRecord& record() const { return record_; }
    qint32 backgroundColour() const { return background_; }
    qint32 textColour() const { return text_; }
    int checkPaid() const { return checkPaid_; }
    bool mark(int index) const { return marks_[static_cast<size_t>(index)]; }
    const QString& sampleText() const { return sample_; }
    // The measured loudness and true peak of the file shown ("" when not measured);
    // read-only, kept beside the catalogue rather than in the information file.
    const QString& loudnessText() const { return loudness_; }
    const QString& peakText() const { return peak_; }

    // Changes as the build or a reader makes them: marks stay as they are.
    void setField(int index, const QString& value);
    void setRecord(const InformationRecord& record);
    void setBackgroundColour(qint32 colour);
    void setTextColour(qint32 colour);
    void setCheckPaid(int state);
    void setMark(int index, bool on);
    void setSampleText(const QString& text);
    // Shows a file's measurement; null shows none.
    void setMeasurement(const LoudnessMeasurement* measurement);

    // Changes the operator makes: each also sets the field's mark.
    void editField(int index, const QString& value);
    void chooseBackgroundColour(qint32 colour);
    void chooseTextColour(qint32 colour);
    void clickCheckPaid(int state);

    // Fields empty, marks off, colours to the window colours, box clear, no measurement.
    void clear();

    // Reads an information file. With `disp` = 1 the panel is cleared first and every
    // key found is shown; otherwise only fields whose mark is off take the file's
    // values. A missing file only changes the sample text. False when the file
    // existed but could not be read (logged).
    bool Read_AIN(const QString& configFileName, int disp, const ErrorLog& errorLog);
    // The same for lines already read.
    void applyLines(const QStringList& lines, int disp);

    // The panel's values, colours and box as one record, and its 19 lines in file order.
    InformationRecord toRecord() const;
    QStringList lines() const;
    // Writes (creating or replacing) an information file; false after logging an error.
    bool Save_ain(const QString& fileName, const ErrorLog& errorLog) const;

    // Values and marks of another panel, as a snapshot to return to.
    void copyFrom(const InformationPanel& other);

signals:
    void changed();

private:
    bool takes(int markIndex, int disp) const { return disp == 1 || !mark(markIndex); }

    InformationRecord record_;
    qint32 background_ = kWindowBackgroundColour;
    qint32 text_ = kWindowTextColour;
    int checkPaid_ = 0;
    std::array<bool, kMarks> marks_{};
    QString sample_;
    QString loudness_;
    QString peak_;
};

} // namespace zarvo::cataloguer
