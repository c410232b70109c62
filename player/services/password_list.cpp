/*
 * Helpers over the settings' password list and master password. Passwords are stored only as
 * digests from hashPassword, and answers are matched through passwordListAccepts and
 * passwordEntryAccepts. Every change goes through settings.edit.
 */
#include "player/services/password_list.h"

#include "player/models/password_digest.h"
#include "player/models/player_settings.h"

#include <algorithm>

namespace zarvo {

QStringList maskedPasswords(const QStringList& entries)
{
    QStringList masked;
    masked.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        masked.append(kMaskedPassword);
    return masked;
}

std::optional<QString> Add_Password(PlayerSettings& settings, const QString& text)
{
    // The limit is checked before trimming, so a full list returns the message even for empty
    // text.
    if (settings.values().password_list_box.size() >= kMaximumListedPasswords)
        return kPasswordListFullMessage;
    const QString password = text.trimmed();
    if (password.isEmpty())
        return std::nullopt;
    const QString entry = hashPassword(password);
    settings.edit([&](PlayerSettingsValues& v) { v.password_list_box.append(entry); });
    return std::nullopt;
}

void Delete_Password(PlayerSettings& settings, const QList<int>& selectedRows)
{
    QList<int> rows = selectedRows;
    // Rows are removed highest first, so a removal never shifts a row still to come. Duplicates
    // are dropped, or one selected row would delete two entries. Example: {1, 3, 1} becomes {3,
    // 1}.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    settings.edit([&](PlayerSettingsValues& v) {
        for (int row : rows) {
            // Rows outside the list are skipped.
            if (row >= 0 && row < v.password_list_box.size())
                v.password_list_box.removeAt(row);
        }
    });
}

void setMasterPassword(PlayerSettings& settings, const QString& password)
{
    // An empty text clears the setting instead of storing a digest of nothing.
    const QString entry = password.isEmpty() ? QString() : hashPassword(password);
    settings.edit([&](PlayerSettingsValues& v) { v.masterPassword = entry; });
}

bool passwordListed(const PlayerSettings& settings, const QString& answer)
{
    return !answer.isEmpty() && passwordListAccepts(settings.values().password_list_box, answer);
}

bool passwordAccepted(const PlayerSettings& settings, const QString& answer)
{
    if (answer.isEmpty())
        return false;
    const QString& master = settings.values().masterPassword;
    // The master is tried only when one is set.
    return (!master.isEmpty() && passwordEntryAccepts(master, answer)) || passwordListed(settings, answer);
}

} // namespace zarvo
