/*
 * Builds the frame's widgets. A read-only list shows the runner's queue model, and the buttons
 * forward either to the runner or to the optional callbacks in Actions; an empty callback makes
 * its button do nothing. Clear Macros, Enable Macros and Run Macro first hand the keyboard back to
 * the category box. The Enable box writes its state to the runner and also follows the runner's
 * enableChanged signal back, so the box and the runner agree whichever side changes first.
 */
#include "player/ui/macros/macro_frame.h"

#include "player/macros/macro_runner.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>

namespace zarvo {

MacroFrame::MacroFrame(MacroRunner& runner, Actions actions, QWidget* parent)
    : QWidget(parent), runner_(runner), actions_(std::move(actions))
{
    queueView_ = new QListView(this);
    queueView_->setObjectName(QStringLiteral("Macro_run"));
    queueView_->setModel(&runner_.Macro_run());
    queueView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    runMacro_ = new QPushButton(QStringLiteral("Run Macro"), this);
    runMacro_->setObjectName(QStringLiteral("Run_macro"));
    clearMacros_ = new QPushButton(QStringLiteral("Clear Macros"), this);
    clearMacros_->setObjectName(QStringLiteral("Clear_macros"));
    enableMacro_ = new QCheckBox(QStringLiteral("Enable Macros"), this);
    enableMacro_->setObjectName(QStringLiteral("enable_macro"));
    // The box starts from the runner's current state; any later change reaches it through
    // enableChanged.
    enableMacro_->setChecked(runner_.enable_macro());
    createMacro_ = new QPushButton(QStringLiteral("Create Macro"), this);
    createMacro_->setObjectName(QStringLiteral("Macros_button"));
    runScript_ = new QPushButton(QStringLiteral("Run VB Script"), this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(queueView_, 0, 0, 1, 3);
    layout->addWidget(runMacro_, 1, 0);
    layout->addWidget(clearMacros_, 1, 1);
    layout->addWidget(enableMacro_, 1, 2);
    layout->addWidget(createMacro_, 2, 0);
    layout->addWidget(runScript_, 2, 1);
    layout->setRowStretch(0, 1);

    connect(runMacro_, &QPushButton::clicked, this, &MacroFrame::Run_macro_Click);
    connect(clearMacros_, &QPushButton::clicked, this, [this] {
        focusCategoryBox();
        runner_.Clear_macros();
    });
    connect(enableMacro_, &QCheckBox::toggled, this, [this](bool on) {
        runner_.setEnable_macro(on);
        focusCategoryBox();
    });
    connect(&runner_, &MacroRunner::enableChanged, enableMacro_, [this](bool on) {
        // Signals are blocked here so that a change coming from the runner is not sent back to it
        // through the toggled handler above.
        const QSignalBlocker blocker(enableMacro_);
        enableMacro_->setChecked(on);
    });
    connect(createMacro_, &QPushButton::clicked, this, [this] {
        if (actions_.showMacroEditor)
            actions_.showMacroEditor();
    });
    // With no runScript callback supplied, the button stays disabled for the frame's life, because
    // actions_ is fixed at construction.
    runScript_->setEnabled(bool(actions_.runScript));
    connect(runScript_, &QPushButton::clicked, this, [this] {
        if (actions_.runScript)
            actions_.runScript();
    });
}

void MacroFrame::focusCategoryBox()
{
    if (actions_.focusCategoryBox)
        actions_.focusCategoryBox();
}

void MacroFrame::Run_macro_Click()
{
    focusCategoryBox();
    // An empty lockAllows means there is no lock to check. A refusal ends the click before any
    // dialog opens.
    if (actions_.lockAllows && !actions_.lockAllows())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Browse"), actions_.directory, kMacroFileFilter);
    // An empty path means the dialog was cancelled, so nothing is queued.
    if (!path.isEmpty())
        runner_.load_macro_to_run(path);
}

} // namespace zarvo
