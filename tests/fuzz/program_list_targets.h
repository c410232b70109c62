#pragma once

#include "fuzz_catalogue.h"

#include "player/models/error_list_model.h"
#include "player/models/player_settings.h"
#include "player/players/program_list_files.h"
#include "player/players/program_list_target.h"

#include <cstdlib>

namespace zarvo::fuzz {

// Players and carts that take what a program list file asks for and check that every
// entry number handed over is one the catalogue has.
class CheckingTargets : public ProgramListPlayers, public ProgramListCarts
{
public:
    explicit CheckingTargets(const Catalogue& catalogue) : catalogue_(catalogue) {}

    QList<ProgramRow> playerRows(int) const override { return {}; }
    bool topTrackPlaying(int) const override { return false; }
    bool programEntry(int player, int entry, int) override
    {
        checkPlayer(player);
        checkEntry(entry);
        return true;
    }
    bool programSpecialRow(int player, const QString&, int) override
    {
        checkPlayer(player);
        return true;
    }
    bool programFileTrack(int player, const FileListTrack&, int) override
    {
        checkPlayer(player);
        return true;
    }

    QString cartCaption(int cart) const override
    {
        checkCart(cart);
        return QStringLiteral("Blank");
    }
    QString cartEntryText(int cart) const override
    {
        checkCart(cart);
        return {};
    }
    void Empty_cart(int cart) override { checkCart(cart); }
    void programCart(int cart, int entry) override
    {
        checkCart(cart);
        checkEntry(entry);
    }

private:
    static void checkPlayer(int player)
    {
        if (player != 0 && player != 1)
            std::abort();
    }
    static void checkCart(int cart)
    {
        if (cart < 0 || cart >= program_list_file::kCartCount)
            std::abort();
    }
    void checkEntry(int entry) const
    {
        if (!catalogue_.hasEntry(entry))
            std::abort();
    }

    const Catalogue& catalogue_;
};

// Loads the input as a program list file: its first byte picks `even` or `odd` (each
// a ProgramListFiles load target) by its parity, the rest is the file.
inline void loadProgramListInput(const std::uint8_t* data, std::size_t size, int even, int odd)
{
    if (size == 0)
        return;
    static const Catalogue catalogue = loadFuzzCatalogue();
    const QString path = writeScratchFile(QStringLiteral("station/input.prg"), data + 1, size - 1);
    ErrorListModel errors;
    PlayerSettings settings;
    ProgramListFiles files({scratchErrorLog(), errors, settings, [&]() -> const Catalogue& { return catalogue; },
                            scratchDirectory() + QStringLiteral("station/"), [](const QString&) { return 12.5; }});
    CheckingTargets targets(catalogue);
    files.setPlayers(&targets);
    files.setCarts(&targets);
    files.load_program(path, data[0] % 2 == 0 ? even : odd);
}

} // namespace zarvo::fuzz
