#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo {

class PlayerSettings;

// The "Passwords" page's list: the dialog adds at most this many; the settings file
// may hold a few more.
inline constexpr int kMaximumListedPasswords = 50;
inline const QString kPasswordListFullMessage = QStringLiteral("Can't Add Any More Search Reached Max of 50");

// How the list shows an entry: every password is kept only as a digest, so the list
// shows the same mask for each, whatever its length.
inline const QString kMaskedPassword = QStringLiteral("********");
QStringList maskedPasswords(const QStringList& entries);

// "Add Password": adds the trimmed text, hashed. Returns the message to show when the
// list is full; an empty text adds nothing (an empty answer must never unlock).
std::optional<QString> Add_Password(PlayerSettings& settings, const QString& text);

// "Delete Password": removes every selected row.
void Delete_Password(PlayerSettings& settings, const QList<int>& selectedRows);

// The master password as a setting: hashed, or removed with an empty text.
void setMasterPassword(PlayerSettings& settings, const QString& password);

// Whether an answer is a listed password or the master password. Passwords compare
// exactly, capitals included; an empty answer (a cancelled box) matches nothing.
bool passwordAccepted(const PlayerSettings& settings, const QString& answer);
bool passwordListed(const PlayerSettings& settings, const QString& answer);

} // namespace zarvo
