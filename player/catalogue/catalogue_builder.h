#pragma once

#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_record.h"

#include <QString>

#include <utility>
#include <vector>

namespace zarvo {

// Turns the records of the catalogue files, directory by directory, into a Catalogue:
// entry numbers in reading order, and the browse order and category rows grouped per
// catalogue group (a directory and the directories merged into it).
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
    void add(const CatalogueRecord& record);

    // Closes the last group and the category table.
    Catalogue finish();

    int entryCount() const { return int(catalogue_.entries_.size()); }
    // Whether records were refused because a table was full.
    bool entriesOverflowed() const { return entriesOverflowed_; }
    bool fillTemplatesOverflowed() const { return fillTemplatesOverflowed_; }

private:
    void writeGroup();
    void addCategoryRow(CatalogueCategory row);

    Catalogue catalogue_;
    QString directory_;
    bool groupOpen_ = false;
    // The current group's ordering keys: category, "\**", file name and number suffix.
    std::vector<std::pair<QString, int>> groupOrder_;
    QString lastCatagory_;    // the last record's CATAGORY value as written
    QString lastCategory_;    // ... without its trailing "\"
    QString lastCategoryKey_; // ... as the ordering keys begin
    bool entriesOverflowed_ = false;
    bool fillTemplatesOverflowed_ = false;
};

} // namespace zarvo
