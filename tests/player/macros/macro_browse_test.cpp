/*
 * Drives a CatalogueBrowser through MacroInterpreter commands. Track< and Track> step the song
 * scroll, Category Set picks a category by name, and Category> and Category< walk the category
 * box's items. The fixture writes a three-song catalogue file into its own station and builds the
 * error log, service, browser, program-list files and interpreter in member order. load() runs the
 * Reload command and waits for the service to replace its catalogue, so every test calls it before
 * any browsing step.
 */
#include "../catalogue/catalogue_files.h"
#include "../players/players_fixture.h"

#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_browser.h"
#include "player/catalogue/catalogue_service.h"
#include "player/macros/macro_interpreter.h"
#include "player/players/program_list_files.h"

using namespace zarvo;

namespace {

// The browser over a catalogue whose browse order is 1 break, 2 Rock\a.mp3,
// 4 Rock\z.mp3, 3 Rock\Slow\b.mp3, driven by commands.
class MacroBrowseTest : public PlayersFixture
{
protected:
    // Members are built in declaration order: log and service must exist before browser, files and
    // macros, which are given references to them. The service reads its catalogue through
    // catalogueStation.request.
    MacroBrowseTest()
        : log(catalogueStation.file("errors.txt"), [] { return QDateTime(); }),
          service(log, {[this] { return catalogueStation.request({"0"}); }, [] { return false; },
                        [] { return QList<PlayedSong>(); }, {}}),
          browser(service),
          files({errorLog, errors, settings, [this]() -> const Catalogue& { return service.catalogue(); },
                 station.path()}),
          macros({errorLog, players, files, settings, [this] { return clock.now(); }, comData, nullptr, nullptr,
                  &service})
    {
        // The entries are written out of browse order. They are numbered 2, 3 and 4 in the order
        // written, after the break at 1, while browsing lists Rock's own songs before its Slow
        // subfolder.
        catalogueStation.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"}, {"Rock\\Slow\\", "b.mp3"},
                                                          {"Rock\\", "z.mp3"}}));
        // The browse commands act on this browser.
        macros.setBrowser(&browser);
    }

    void load()
    {
        int replaced = 0;
        // The reload finishes later than Run_Macro_command returns, so the test counts
        // catalogueReplaced signals, waits for one, and then checks that exactly one arrived.
        auto connection = QObject::connect(&service, &CatalogueService::catalogueReplaced, [&] { ++replaced; });
        macros.Run_Macro_command(QStringLiteral("*Reload*"));
        waitUntil([&] { return replaced > 0; });
        QObject::disconnect(connection);
        ASSERT_EQ(replaced, 1);
    }

    CatalogueStation catalogueStation;
    ErrorLog log;
    CatalogueService service;
    CatalogueBrowser browser;
    ProgramListFiles files;
    ComDataBuffers comData;
    MacroInterpreter macros;
};

} // namespace

TEST_F(MacroBrowseTest, TrackAndCategoryCommandsMoveTheBrowser)
{
    load();
    QStringList reported;
    macros.hooks().reportError = [&](const QString&, const QString& message) { reported.append(message); };
    const struct {
        QString command;
        int scroll;
    } steps[] = {
        {"*Track<*", 0}, {"*Track>*", 1}, {"*Track>*", 2}, {"*Track>*", 3}, {"*Track>*", 3}, {"*Track<*", 2},
        {"*Category Set* rock\\slow *", 3}, {"*Category Set*Jazz*", 3}, {"*Category Set*Rock*", 1},
    };
    // Track< at 0 stays at 0 and Track> stops at 3, the last entry. Category Set matches "
    // rock\slow " despite its case and blanks and moves to that category's first song at 3, and
    // Rock moves back to 1.
    for (const auto& s : steps) {
        macros.Run_Macro_command(s.command);
        EXPECT_EQ(browser.Song_scroll(), s.scroll) << s.command.toStdString();
    }
    EXPECT_EQ(browser.display().category_display_box, "Rock");
    // A category that does not exist leaves the box as it was and says so.
    EXPECT_EQ(reported, QStringList{"Category Set: there is no category \"Jazz\""});

    // Category> and Category< walk the category box's items, stopping at either end.
    const QStringList items = service.catalogue().categoryChoices();
    ASSERT_GE(items.size(), 2);
    // Running one step more than there are items shows that the walk stops at the last item and
    // does not wrap.
    for (int i = 0; i < items.size() + 1; ++i)
        macros.Run_Macro_command(QStringLiteral("*Category>*"));
    EXPECT_EQ(browser.categoryIndex(), items.size() - 1);
    EXPECT_EQ(browser.display().category_display_box, items.last());
    // The same extra step backwards stops at item 0.
    for (int i = 0; i < items.size() + 1; ++i)
        macros.Run_Macro_command(QStringLiteral("*Category<*"));
    EXPECT_EQ(browser.categoryIndex(), 0);
    EXPECT_EQ(browser.display().category_display_box, items.first());
}
