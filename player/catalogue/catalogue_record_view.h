#pragma once

#include "common/information_record.h"

#include <QByteArrayView>

#include <array>

namespace zarvo {

// One record of a "catalog.zarvo" file as its bytes lie in the file (Windows-1252,
// trimmed): nothing is copied or decoded until the builder keeps it. Valid until the
// reader that filled it moves on or closes.
struct CatalogueRecordView
{
    QByteArrayView catagory;
    QByteArrayView fname;

    // The value of an information line; a line the record lacks reads as a fresh
    // InformationRecord holds it ("00:00:00", "----", "100", else empty).
    QByteArrayView value(InformationKey key) const { return values[size_t(key)]; }
    QByteArrayView& value(InformationKey key) { return values[size_t(key)]; }

    // Back to a record with no lines.
    void clear()
    {
        catagory = {};
        fname = {};
        values = {};
        value(InformationKey::Duration) = "00:00:00";
        value(InformationKey::CatalogNo) = "----";
        value(InformationKey::Volume) = "100";
    }

    std::array<QByteArrayView, kInformationKeyCount> values{};
};

} // namespace zarvo
