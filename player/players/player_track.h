#pragma once

#include <QString>
#include <QtGlobal>

namespace zarvo {

// Seconds value of `start_time` while a row's start is unknown.
inline constexpr double kStartTimeNotComputed = -99999;
// `deck` of a track that holds no deck.
inline constexpr int kNoDeck = -1;

// Track statuses. A slot whose status is none of the first five is free.
namespace TrackStatus {
inline const QString Loaded = QStringLiteral("Loaded");
inline const QString Cued = QStringLiteral("Cued");
inline const QString Playing = QStringLiteral("Playing");
inline const QString Paused = QStringLiteral("Paused");
inline const QString Stopped = QStringLiteral("Stopped");
} // namespace TrackStatus

// What a row of a player is: audio, or one of the rows that carry no audio.
enum class RowKind { Audio, Break, Program, Auto, Script };

inline const QString kBreakRowText = QStringLiteral("<<--Break-->>");
inline const QString kProgramRowPrefix = QStringLiteral("<<--Program-->>");
inline const QString kAutoRowPrefix = QStringLiteral("<<--Auto-->>");
inline const QString kScriptRowPrefix = QStringLiteral("<<--Script-->>");

RowKind rowKindOf(const QString& description);
inline bool isSpecialRow(const QString& description) { return rowKindOf(description) != RowKind::Audio; }

// One track of a player list or a cart; the field names are the ones every subsystem
// addresses. Times are seconds.
struct PlayerTrack
{
    bool selected = false;
    double fade_out = 0;
    double talk_out = 0;
    double talk_in = 0;
    double position = 0;
    double remaining = 0;
    double duration = 0;
    double start_time = kStartTimeNotComputed;
    QString relative_path;
    QString directory;
    int deck = kNoDeck;
    QString description;
    QString catalog_no;
    QString status;
    qint16 volume = 100;
    double cross_time = 0;
    double fade_start = 0;
    qint32 colour = 0;
    qint32 text_colour = 0;
    bool spons_ad = false;

    bool inUse() const;
    RowKind kind() const { return rowKindOf(description); }
    bool isSpecial() const { return kind() != RowKind::Audio; }
    bool holdsPlayerDeck() const { return deck >= 0 && deck <= 3; }
    // The file the track plays: the catalogue directory followed by the relative path.
    QString filePath() const;
};

} // namespace zarvo
