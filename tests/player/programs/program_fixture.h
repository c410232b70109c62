/*
 * Supplies a fake of the two program list targets and a fixture that wires a real ProgramListFiles
 * to it. The fake keeps two players as lists of rows and nine carts as caption and entry pairs. It
 * resolves catalogue entries through the fixture's catalogue and counts finishing calls and file
 * tracks, so tests can check what a load handed over. The fixture gives ProgramListFiles an error
 * log on a fixed clock, the error list, settings, a catalogue getter, the station path and a probe
 * that records each path and reports 180 seconds.
 */
#pragma once

#include "temp_station.h"

#include "common/error_log.h"
#include "player/catalogue/catalogue.h"
#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/program_list_files.h"
#include "player/players/program_list_target.h"

#include <QDir>

#include <gtest/gtest.h>

#include <array>

// Two players and nine carts that keep just what a program list file carries.
class FakeProgramTargets : public zarvo::ProgramListPlayers, public zarvo::ProgramListCarts
{
public:
    explicit FakeProgramTargets(const zarvo::Catalogue& catalogue) : catalogue_(catalogue) { emptyAll(); }

    QList<zarvo::ProgramRow> playerRows(int player) const override { return players[size_t(player)]; }
    bool topTrackPlaying(int player) const override { return playing[size_t(player)]; }
    // Entry 1 is the break row. Any other entry must exist and its path must not be in
    // missingFiles; otherwise false is returned and nothing is inserted.
    bool programEntry(int player, int entry, int position) override
    {
        zarvo::ProgramRow row;
        if (entry == 1) {
            row = {zarvo::Catalogue::breakName(), zarvo::Catalogue::breakName()};
        } else {
            if (!catalogue_.hasEntry(entry) || missingFiles.contains(catalogue_.entry(entry).relative_path))
                return false;
            row = {catalogue_.entry(entry).display_name, catalogue_.entry(entry).relative_path};
        }
        insert(player, row, position);
        return true;
    }
    bool programSpecialRow(int player, const QString& text, int position) override
    {
        insert(player, {text, text}, position);
        return true;
    }
    bool programFileTrack(int player, const zarvo::FileListTrack& track, int position) override
    {
        insert(player, {track.description, track.relative_path}, position);
        fileTracks.append(track);
        return true;
    }
    void programmingFinished() override { ++finishedCalls; }

    QString cartCaption(int cart) const override { return captions[size_t(cart)]; }
    QString cartEntryText(int cart) const override { return entries[size_t(cart)]; }
    // A blank cart has the caption Blank and an empty entry text, and emptyAll applies this to all
    // nine carts.
    void Empty_cart(int cart) override
    {
        captions[size_t(cart)] = QStringLiteral("Blank");
        entries[size_t(cart)].clear();
    }
    void programCart(int cart, int entry) override
    {
        // Unknown entries and the break entry leave the cart unchanged.
        if (!catalogue_.hasEntry(entry) || entry == 1)
            return;
        captions[size_t(cart)] = catalogue_.entry(entry).display_name;
        entries[size_t(cart)] = catalogue_.entry(entry).relative_path;
    }

    void emptyAll()
    {
        for (int cart = 0; cart < 9; ++cart)
            Empty_cart(cart);
    }
    QStringList lines(int player) const
    {
        QStringList out;
        for (const zarvo::ProgramRow& row : players[size_t(player)])
            out << row.relative_path;
        return out;
    }

    std::array<QList<zarvo::ProgramRow>, 2> players;
    std::array<bool, 2> playing{false, false};
    std::array<QString, 9> captions;
    std::array<QString, 9> entries;
    QStringList missingFiles;
    QList<zarvo::FileListTrack> fileTracks;
    int finishedCalls = 0;

private:
    // A negative or past-the-end position appends; any other position inserts before the row now
    // there.
    void insert(int player, const zarvo::ProgramRow& row, int position)
    {
        QList<zarvo::ProgramRow>& list = players[size_t(player)];
        if (position < 0 || position >= list.size())
            list.append(row);
        else
            list.insert(position, row);
    }

    const zarvo::Catalogue& catalogue_;
};

class ProgramFilesFixture : public ::testing::Test
{
protected:
    // Initialisation follows the member declarations, so station exists before errorLog asks it
    // for a path, and catalogue and targets exist before files takes them. The catalogue goes over
    // as a getter, so a catalogue replaced later, as derived SetUp does, is still the one seen.
    ProgramFilesFixture()
        : errorLog(station.file("Errors Encountered.txt"), [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); }),
          targets(catalogue),
          files({errorLog, errors, settings, [this]() -> const zarvo::Catalogue& { return catalogue; }, station.path(),
                 [this](const QString& path) {
                     probed << path;
                     return 180.0;
                 }})
    {
        files.setPlayers(&targets);
        files.setCarts(&targets);
    }

    QStringList errorEntries() const { return errors.entries(); }

    TempStation station;
    zarvo::ErrorLog errorLog;
    zarvo::ErrorListModel errors;
    zarvo::PlayerSettings settings;
    zarvo::Catalogue catalogue;
    FakeProgramTargets targets;
    QStringList probed;
    zarvo::ProgramListFiles files;
};
