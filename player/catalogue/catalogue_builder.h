#pragma once

#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_record.h"
#include "player/catalogue/catalogue_record_view.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace zarvo {

// Turns the records of the catalogue files, directory by directory, into a Catalogue:
// entry numbers in reading order, and the browse order and category rows grouped per
// catalogue group (a directory and the directories merged into it). Each entry's
// lookup and search keys are taken as it is added, so the load walks the entries once.
class CatalogueBuilder
{
public:
    // Starts with the break entry and its category row.
    explicit CatalogueBuilder(qint32 breakColour);

    // A catalogue directory that opens a new group (it gets a marker row).
    void startGroup(const QString& directory);
    // A catalogue directory merged into the current group: no marker of its own.
    void mergeDirectory(const QString& directory);

    // One record of the current directory's file. Audio without a duration and
    // records without a file name are dropped; ".fil" records become fill templates.
    void add(const CatalogueRecordView& record);
    // The same for a record whose texts are already decoded.
    void add(const CatalogueRecord& record);

    // Closes the last group and the category table.
    Catalogue finish();

    int entryCount() const { return int(catalogue_.entries_.size()); }
    // Whether records were refused because a table was full.
    bool entriesOverflowed() const { return entriesOverflowed_; }
    bool fillTemplatesOverflowed() const { return fillTemplatesOverflowed_; }

private:
    // What a record gives an entry, read from either form.
    struct Values
    {
        double duration = 0;
        double fadeOut = 0;
        double talkOut = 0;
        double talkIn = 0;
        double volume = 0;
        std::optional<double> colour;     // nullopt: the line was empty
        std::optional<double> colourText;
        double timesPerDay = 0;
        double sponsAd = 0;
    };

    void setCatagory(const QString& catagory);
    // Whether `fname` names a record that becomes an entry (else it was taken as a
    // fill template, or refused).
    bool takesEntry(const QString& fname);
    void addEntry(const QString& fname, const Values& values, QString catalogNo, QString additionalInfo);
    void writeGroup();
    void addCategoryRow(CatalogueCategory row);

    Catalogue catalogue_;
    QString directory_;
    bool groupOpen_ = false;
    // The current group's ordering keys (category, "\**", file name and number suffix,
    // folded), one after the other in one buffer.
    struct GroupItem
    {
        quint32 offset;
        quint32 length;
        int number;
    };
    std::u16string groupKeys_;
    std::vector<GroupItem> groupOrder_;
    QByteArray lastCatagoryBytes_; // the last record's CATAGORY value as written
    bool catagoryBytesKept_ = false;
    bool catagorySeen_ = false;
    QString lastCatagory_;         // ... decoded
    QString lastCategory_;         // ... without its trailing "\"
    std::u16string lastCategoryKey_; // ... as the ordering keys begin
    quint64 lastCategoryHash_ = 0; // hash state of the category and its "\", for the path index
    // The last entry's texts as read, to share equal texts instead of copying them.
    QByteArray lastCatalogNoBytes_;
    QByteArray lastInfoBytes_;
    bool entriesOverflowed_ = false;
    bool fillTemplatesOverflowed_ = false;
};

} // namespace zarvo
