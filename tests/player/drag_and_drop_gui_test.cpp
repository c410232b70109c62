/*
 * Tests drag and drop on the main window with events built by hand. Each drop carries a
 * ControlDrag, made of the dragged control's name and an optional row index, under the
 * control-drag MIME type. The drop goes to a target widget found by object name. The fixture waits
 * for the catalogue to load and looks up the catalogue numbers of the two songs. The test follows
 * them from the browser into player 1's rows, onto a cart, and back out to the browser.
 */
#include "two_song_station.h"

#include "player/core/station.h"
#include "player/players/cart_set.h"
#include "player/players/control_drag.h"
#include "player/players/players.h"
#include "player/ui/form1.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// The main window over a station whose catalogue holds two songs that play.
class DragAndDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeTwoSongStation(dir);
        station = std::make_unique<Station>(dir.path(), clock);
        form = std::make_unique<Form1>(*station);
        bool loaded = false;
        QObject::connect(&station->catalogue(), &CatalogueService::loadFinished, [&] { loaded = true; });
        station->Form_Load();
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
        a = station->catalogue().Find_song_in_catalog(u"Rock\\a.wav");
        b = station->catalogue().Find_song_in_catalog(u"Rock\\b.wav");
    }

    // Drops a dragged control of the window on `target`.
    void dropControl(QWidget* target, const QString& name, int index = -1)
    {
        QMimeData data;
        data.setData(QString::fromLatin1(kControlDragMimeType), ControlDrag{name, index}.encode());
        // The application delivers a drop only to the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
    }
    template <typename W>
    W* child(const QString& name)
    {
        // EXPECT is used rather than ASSERT because a fatal gtest assertion cannot return from a
        // function that returns a value. A missing widget fails the test and yields null.
        W* widget = form->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QStringList player1() const
    {
        QStringList paths;
        Players& players = station->players();
        // List positions are mapped through slotAt to track slots, so the paths come out in list
        // order rather than slot order.
        for (int position = 0; position < players.listLength(0); ++position)
            paths << players.tracks()[players.slotAt(0, position)].relative_path;
        return paths;
    }

    CatalogueStation dir;
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    std::unique_ptr<Station> station;
    std::unique_ptr<Form1> form;
    QString a;
    QString b;
};

} // namespace

TEST_F(DragAndDropTest, EntriesGoFromTheBrowserToARowFromARowToACartAndBackToTheBrowser)
{
    station->players().setLink_song(a);
    dropControl(child<QLabel>("song_description_3"), "Song_catalog");
    station->players().setLink_song(b);
    dropControl(child<QLabel>("ref_number_0"), "Song_ref");
    // a was dropped first and b then dropped on row 0, so b ends up ahead of a.
    EXPECT_EQ(player1(), (QStringList{"Rock\\b.wav", "Rock\\a.wav"}));

    // Row 1 (a) onto cart 4: the cart takes it and the player lets it go.
    dropControl(child<QPushButton>("Cart_button_4"), "song_description", 1);
    // The cart keeps the entry's relative path, and its button shows the cart's caption.
    EXPECT_EQ(station->carts().cart(4).entryText, QStringLiteral("Rock\\a.wav"));
    EXPECT_EQ(child<QPushButton>("Cart_button_4")->text(), station->carts().cart(4).caption);
    EXPECT_EQ(player1(), QStringList{"Rock\\b.wav"});
    dropControl(child<QPushButton>("Cart_button_4"), "Empty_cart");
    EXPECT_EQ(station->carts().cart(4).caption, QStringLiteral("Blank"));

    // Row 0 (b) onto the catalogue browser: it leaves the player.
    dropControl(form->catalogueFrame(), "status", 0);
    EXPECT_TRUE(player1().isEmpty());
}
