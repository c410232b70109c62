/*
 * Tests the skin chooser over a QSettings INI store in a temporary directory, with a plain widget
 * as the window to be skinned. The chooser preselects the saved skin index, previews a selection
 * on its own style sheet, and only on OK applies the skin to the target and saves the index.
 * applySavedSkin later reapplies the stored skin to another widget.
 */
#include "player/ui/settings/frm_change_skin.h"

#include "player/models/skins.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class FrmChangeSkinTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QSettings store{dir.filePath("user.ini"), QSettings::IniFormat};
    QWidget target;
};

} // namespace

TEST_F(FrmChangeSkinTest, TheSavedSkinIsPreselectedOnlyWhenItIsANumberWithinTheList)
{
    ASSERT_GE(skins().size(), 3);
    struct Case
    {
        QVariant saved;
        int preselected;
    };
    // A saved value counts only as an integer within [0, size): 2 and "1" select those rows, while
    // no value, size itself, -1 and "blue" all fall back to row 0.
    const Case cases[] = {{QVariant(), 0}, {2, 2}, {"1", 1}, {int(skins().size()), 0}, {-1, 0}, {"blue", 0}};
    for (const Case& c : cases) {
        store.setValue(kCurrentSkinKey, c.saved);
        FrmChangeSkin chooser(store, &target);
        EXPECT_EQ(chooser.skinList()->currentRow(), c.preselected) << c.saved.toString().toStdString();
        EXPECT_EQ(chooser.windowTitle(), "Select Skin");
    }
}

TEST_F(FrmChangeSkinTest, AClickPreviewsOkAppliesAndRemembersCancelChangesNothing)
{
    {
        FrmChangeSkin chooser(store, &target);
        chooser.skinList()->setCurrentRow(2);
        // A selection restyles the chooser alone; the target stays unstyled until OK.
        EXPECT_EQ(chooser.styleSheet(), skins()[2].styleSheet);
        EXPECT_TRUE(target.styleSheet().isEmpty());
        chooser.cancelButton()->click();
        EXPECT_TRUE(target.styleSheet().isEmpty());
        // After Cancel, nothing has been saved under the skin key.
        EXPECT_FALSE(store.contains(kCurrentSkinKey));
    }
    {
        FrmChangeSkin chooser(store, &target);
        chooser.show();
        chooser.skinList()->setCurrentRow(1);
        // Return triggers the default OK button, which applies skin 1 to the target and saves its
        // index.
        QTest::keyClick(&chooser, Qt::Key_Return);
        EXPECT_EQ(target.styleSheet(), skins()[1].styleSheet);
        EXPECT_EQ(store.value(kCurrentSkinKey).toInt(), 1);
    }
    QWidget next;
    // The static call reads index 1 back from the store and styles a widget the chooser never saw.
    FrmChangeSkin::applySavedSkin(store, &next);
    EXPECT_EQ(next.styleSheet(), skins()[1].styleSheet);
}
