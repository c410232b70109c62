#pragma once

#include <QString>

namespace zarvo {

// What a plan row stands for: a catalogue entry, or a fill drawn from a category or a
// fill template.
struct AutoProgramSlot
{
    static inline const QString kFillCategory = QStringLiteral("<<--FILL CATAGORY-->>");
    static inline const QString kFillTemplate = QStringLiteral("<<--FILL TEMPLATE-->>");

    // Entry: its relative path ("<<--Break-->>" for the break); category fill: the
    // category name; template fill: the template name.
    QString path;
    // Catalogue directory of the entry or the category; empty for templates.
    QString directory;
    // The entry's display name, or one of the two fill kinds above.
    QString kind;
    QString catalog_no;
    double fade_out = 0;
    bool in_use = false;
    double duration = 0;
    qint16 no_tracks = 0;

    bool isCategoryFill() const { return kind == kFillCategory; }
    bool isTemplateFill() const { return kind == kFillTemplate; }
    bool isFill() const { return isCategoryFill() || isTemplateFill(); }
    // The time an entry takes in a bracket: fills take none of their own.
    double length() const { return duration - fade_out; }
};

} // namespace zarvo
