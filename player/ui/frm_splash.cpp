/*
 * A splash window, kept on top of other windows, that mirrors MainWindowState. On every changed
 * signal it copies the state's progress text and visibility flag into itself. A click clears the
 * state's flag instead of hiding the widget directly, and the hide then arrives through follow.
 */
#include "player/ui/frm_splash.h"

#include "player/models/main_window_state.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zarvo {

FrmSplash::FrmSplash(MainWindowState& state, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint), state_(state), progress_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("ZarvoPlayer"), this);
    QFont titleFont = title->font();
    // The title is drawn at twice the default point size, in bold.
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(versionText(), this), 0, Qt::AlignHCenter);
    layout->addWidget(progress_, 0, Qt::AlignHCenter);
    resize(400, 200);
    connect(&state_, &MainWindowState::changed, this, &FrmSplash::follow);
    // The state may already hold text or visibility before the connection exists, so it is applied
    // once here.
    follow();
}

QString FrmSplash::versionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(ZARVO_VERSION_MAJOR).arg(ZARVO_VERSION_MINOR).arg(ZARVO_VERSION_PATCH);
}

QString FrmSplash::progressText() const
{
    return progress_->text();
}

void FrmSplash::mousePressEvent(QMouseEvent*)
{
    state_.setSplashVisible(false);
}

void FrmSplash::follow()
{
    progress_->setText(state_.splashProgressText());
    // Visibility is touched only when it actually differs. repaint paints at once instead of
    // waiting for the event loop, which start-up work may keep busy.
    if (state_.splashVisible() != isVisible()) {
        setVisible(state_.splashVisible());
        if (isVisible())
            repaint();
    }
}

} // namespace zarvo
