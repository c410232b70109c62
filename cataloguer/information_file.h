#pragma once

#include "common/error_log.h"
#include "common/information_record.h"

#include <QString>
#include <QStringList>

#include <bitset>

namespace zarvo::cataloguer {

// An information file as the Cataloguer takes it in: each value in the form the
// information panel shows it (numbers in number-to-text form, colours and the
// sponsorship box as the numbers they are written as), and which lines gave a value.
struct InformationRead
{
    InformationRecord record;
    // By InformationKey: the file gave the field a value. An empty or impossible
    // colour, or a volume outside 1..100, gives none.
    std::bitset<kInformationKeyCount> present;

    bool has(InformationKey key) const { return present.test(static_cast<size_t>(key)); }
};

// A record with every value empty, as a cleared panel holds its text fields.
InformationRecord emptyInformationRecord();
// The record of a cleared panel: every text empty, the window colours, no sponsorship.
InformationRecord clearedInformationRecord();

// The values of an information file's lines, over a cleared record; a later line for
// the same key wins.
InformationRead readInformationLines(const QStringList& lines);

// Save_ain: writes (creating or replacing) an information file with the record's 19
// lines. False after logging an error under "Function Save_ain", for example when a
// value holds characters Windows-1252 cannot store.
bool writeInformationFile(const QString& fileName, const InformationRecord& record, const ErrorLog& errorLog);

} // namespace zarvo::cataloguer
