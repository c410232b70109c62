/*
 * Checks that Station::apply_colour paints the main window from the Colour_List_box setting. Each
 * test fills that list with "name=number" entries, applies them, then reads the colours back from
 * the widgets' palettes. The fixture loads the station before each test and finds the form's
 * children by object name, by numbered name, or as a player's panel. A lookup that finds nothing
 * records a test failure but still returns, so callers assert on what they get before using it.
 */
#include "common/ui/colour_number.h"
#include "player/core/station.h"
#include "player/ui/form1.h"
#include "player/ui/log/log_panel.h"
#include "player/ui/players/player_panel.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zarvo;

namespace {

class WindowColoursTest : public ::testing::Test
{
protected:
    // Form_Load runs after all members are built, so every test starts from a loaded station.
    void SetUp() override { station.Form_Load(); }

    // findChild returns the first match only, so a name given to several widgets yields just one
    // of them here.
    QWidget* named(const char* name) const
    {
        QWidget* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // For names shared by several widgets, such as AutoStart; it returns every match, and an empty
    // vector only after recording a failure.
    std::vector<QWidget*> allNamed(const char* name) const
    {
        const QList<QWidget*> found = form.findChildren<QWidget*>(QString::fromLatin1(name));
        EXPECT_FALSE(found.isEmpty()) << name;
        return {found.begin(), found.end()};
    }
    // Builds names as prefix_index from 0 to count - 1; numbered("Log_title", 3) looks up
    // Log_title_0, Log_title_1 and Log_title_2.
    std::vector<QWidget*> numbered(const char* prefix, int count) const
    {
        std::vector<QWidget*> widgets;
        for (int i = 0; i < count; ++i)
            widgets.push_back(named(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i).toLatin1().constData()));
        return widgets;
    }
    // Each player's frame holds its PlayerPanel as a descendant; player is 0 or 1 in these tests.
    PlayerPanel* panel(int player) const { return form.playerFrame(player)->findChild<PlayerPanel*>(); }

    // Members are built in declaration order: the station needs the folder and the clock, and the
    // form needs the station.
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
};

} // namespace

// Every area of the colour table, each with a colour of its own, so that an area
// painted with a neighbour's colour shows as well as one left unpainted.
TEST_F(WindowColoursTest, EveryNamedAreaOfTheWindowTakesItsOwnColour)
{
    using Widgets = std::function<std::vector<QWidget*>()>;
    // The first list is taken by value, so the caller's list stays as it was and the joined copy
    // is returned.
    const auto cat = [](std::vector<QWidget*> a, const std::vector<QWidget*>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Both players' title labels, shared by the two title areas, which check them under different
    // roles.
    const auto playerTitles = [this] {
        std::vector<QWidget*> titles;
        for (int player = 0; player < 2; ++player)
            for (QLabel* title : panel(player)->titleLabels())
                titles.push_back(title);
        return titles;
    };
    // All kRows × kCells log cells; the log text area and the log text background area check these
    // same cells.
    const auto logCells = [this] {
        std::vector<QWidget*> cells;
        for (int row = 0; row < LogPanel::kRows; ++row)
            for (int cell = 0; cell < LogPanel::kCells; ++cell)
                cells.push_back(form.logPanel()->cell(row, cell));
        return cells;
    };
    // Each area pairs its entry name with the palette role it sets and a finder for its widgets;
    // the finders run only after apply_colour, so they see the painted window.
    const struct {
        const char* name;
        QPalette::ColorRole role;
        Widgets widgets;
    } areas[] = {
        {"Background colour", QPalette::Window,
         [&] {
             return std::vector<QWidget*>{form.centralWidget(), form.playerFrame(0), named("off_line_check_box"),
                                          named("Simple_mode")};
         }},
        {"Player Background colour", QPalette::Window,
         [&] { return cat({panel(0), panel(1)}, allNamed("AutoStart")); }},
        {"Player Text colour", QPalette::WindowText, [&] { return std::vector<QWidget*>{panel(0), panel(1)}; }},
        {"Player Titles Background colour", QPalette::Window, playerTitles},
        {"Player Titles Text colour", QPalette::WindowText, playerTitles},
        {"Catalog Background colour", QPalette::Window,
         [&] { return cat({form.catalogueFrame()}, numbered("Catalog_title", 5)); }},
        {"Catalog Text colour", QPalette::WindowText, [&] { return numbered("Catalog_title", 5); }},
        {"Time Background colour", QPalette::Window,
         [&] { return std::vector<QWidget*>{form.timeFrame(), named("Time_in_words"), named("Current_time_1"),
                                            named("Current_time")}; }},
        {"Time Text colour", QPalette::WindowText,
         [&] { return std::vector<QWidget*>{named("Time_in_words"), named("Current_time_1"), named("Current_time")}; }},
        {"Log Background colour", QPalette::Window,
         [&] {
             return cat(cat({form.logFrame(), named("Log_to_player"), named("Event_break"), named("Auto_scroll")},
                            numbered("Log_title", 3)),
                        numbered("Log_option_player", 2));
         }},
        {"Log Text colour", QPalette::WindowText, logCells},
        {"Log Text Background colour", QPalette::Window, logCells},
        {"Auto program Background colour", QPalette::Window,
         [&] {
             return cat(cat({form.autoProgramFrame(), named("Allow_Sub_catagory"), named("Match_time")},
                            numbered("Auto_program_title", 6)),
                        numbered("Auto_program_option_player", 2));
         }},
        {"Files Background colour", QPalette::Window, [&] { return std::vector<QWidget*>{form.filesFrame()}; }},
        {"Auto Background colour", QPalette::Window, [&] { return std::vector<QWidget*>{named("Errors_frame")}; }},
        {"Video Background colour", QPalette::Window, [&] { return std::vector<QWidget*>{form.videoFrame()}; }},
    };

    QStringList entries;
    std::vector<QColor> colours;
    for (size_t n = 0; n < std::size(areas); ++n) {
        // Distinct colours: red in the low byte, the area's number in the others.
        const quint32 number = 0x10 + quint32(n) * 0x0B0A01;
        // Entries carry the number in decimal: for n = 1 the number is 0x0B0A11 and the entry
        // reads "Player Background colour=723473". The largest, for n = 15, is 0xA5961F, so no
        // byte carries into the next and all 16 colours differ.
        entries << QStringLiteral("%1=%2").arg(QLatin1String(areas[n].name)).arg(number);
        colours.push_back(colourFromNumber(qint32(number)));
    }
    // The whole list is replaced, so no other entry can paint the same widgets.
    station.settings().edit([&](PlayerSettingsValues& v) { v.Colour_List_box = entries; });
    // The colours are checked only after this explicit call.
    station.apply_colour();

    for (size_t n = 0; n < std::size(areas); ++n) {
        // Every widget of an area must carry that area's colour; background roles also need
        // autoFillBackground, without which the palette's background is not painted.
        for (QWidget* widget : areas[n].widgets()) {
            ASSERT_NE(widget, nullptr) << areas[n].name;
            EXPECT_EQ(widget->palette().color(areas[n].role), colours[n])
                << areas[n].name << ": " << widget->objectName().toStdString();
            if (areas[n].role == QPalette::Window) {
                EXPECT_TRUE(widget->autoFillBackground()) << areas[n].name << ": " << widget->objectName().toStdString();
            }
        }
    }
}

// With only two text entries, 255 sets only red and 65280 only green, as the expected colours
// below show; the frames and labels that no entry names must keep the form's text colour.
TEST_F(WindowColoursTest, TextColoursReachOnlyTheirLabels)
{
    station.settings().edit([](PlayerSettingsValues& v) {
        v.Colour_List_box = {"Catalog Text colour=255", "Time Text colour=65280"};
    });
    station.apply_colour();
    // The browser's own fields and the hour's sponsorship total keep the design's text.
    const QColor designText = form.palette().color(QPalette::WindowText);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Catalog_title_0"))->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    // The catalogue frame holds Catalog_title_0, yet must not take that label's text colour.
    EXPECT_EQ(form.catalogueFrame()->palette().color(QPalette::WindowText), designText);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Time_in_words"))->palette().color(QPalette::WindowText),
              QColor(0, 255, 0));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("spon_time_label"))->palette().color(QPalette::WindowText),
              designText);
}
