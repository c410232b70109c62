/*
 * A modal skin chooser: it lists every skin, preselects the one saved in the settings store and
 * previews the highlighted skin on the dialog itself. Only accept puts the chosen skin's style
 * sheet on the target widget and saves its index; rejecting leaves both the target and the store
 * as they were. applySavedSkin puts the stored choice on a widget without showing the dialog.
 */
#include "player/ui/settings/frm_change_skin.h"

#include "player/models/skins.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zarvo {

FrmChangeSkin::FrmChangeSkin(QSettings& store, QWidget* target, QWidget* parent)
    : QDialog(parent), store_(store), target_(target)
{
    setObjectName(QStringLiteral("frmChangeSkin"));
    setWindowTitle(QStringLiteral("Select Skin"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Skin_list"));
    for (const Skin& skin : skins())
        list_->addItem(skin.name);
    const int saved = savedSkinIndex(store_, int(skins().size()));
    list_->setCurrentRow(saved);
    setStyleSheet(skins()[saved].styleSheet);
    layout->addWidget(list_);
    // The preview goes on the dialog only. currentRowChanged gives -1 when the list has no current
    // row, and the bounds check skips that case.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < skins().size())
            setStyleSheet(skins()[row].styleSheet);
    });
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    resize(260, 220);
    // Centres the dialog on the primary screen's usable area; when there is no primary screen it
    // stays where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void FrmChangeSkin::applySavedSkin(const QSettings& store, QWidget* target)
{
    target->setStyleSheet(skins()[savedSkinIndex(store, int(skins().size()))].styleSheet);
}

void FrmChangeSkin::accept()
{
    const int row = list_->currentRow();
    // With no valid row, nothing is applied or saved, but the dialog still closes as accepted.
    if (row >= 0 && row < skins().size()) {
        target_->setStyleSheet(skins()[row].styleSheet);
        saveSkinIndex(store_, row);
    }
    QDialog::accept();
}

} // namespace zarvo
