#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/strm_tag.h"

#include <QList>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The tags of one file in the order the file holds them. Names may repeat: a file
// can carry several artists, and readers decide which one wins.
class StrmTags
{
public:
    using const_iterator = QList<StrmTag>::const_iterator;

    int TagCount() const { return int(tags_.size()); }

    // Positions count from 1; a position outside 1..TagCount() gives an empty tag.
    StrmTag TagItem(int index) const
    {
        if (index < 1 || index > tags_.size())
            return {};
        return tags_.at(index - 1);
    }

    // Enumeration in insertion order (range-for works on the collection itself).
    const_iterator begin() const { return tags_.cbegin(); }
    const_iterator end() const { return tags_.cend(); }

    void AddTag(const QString& name, const QString& value) { tags_.append(StrmTag(name, value)); }
    void ClearTags() { tags_.clear(); }

private:
    QList<StrmTag> tags_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
