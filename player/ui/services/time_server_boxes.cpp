/*
 * Shows each of a TimeCheck's three clients as an editable server combo and a read-only status
 * box, and keeps both in step with the check. User actions go straight to the check: choosing a
 * list entry calls Server_name_combo_Click, and typing calls setServer_name_text. The check's
 * changed signal runs follow, which rewrites the combos and status boxes from the check's state.
 * The combo's signals are blocked during the rewrite, so it does not come back as a user action.
 */
#include "player/ui/services/time_server_boxes.h"

#include "common/ui/colour_number.h"
#include "player/services/time_check.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zarvo {
TimeServerBoxes::TimeServerBoxes(TimeCheck& check, QWidget* parent) : QWidget(parent), check_(check)
{
    // The member arrays hold three slots, so the client count must match.
    static_assert(TimeCheck::kClients == 3);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Time Servers"), this), 0, 0, 1, 2);
    for (int i = 0; i < TimeCheck::kClients; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Server_name_combo_%1").arg(i));
        combo->setEditable(true);
        // NoInsert keeps typed names out of the list; the entries come only from the check.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->lineEdit()->setObjectName(QStringLiteral("Server_name_text_%1").arg(i));
        auto* status = new QLineEdit(this);
        status->setObjectName(QStringLiteral("Sync_status_%1").arg(i));
        status->setReadOnly(true);
        status->setAutoFillBackground(true);
        combos_[size_t(i)] = combo;
        statuses_[size_t(i)] = status;
        layout->addWidget(combo, i + 1, 0);
        layout->addWidget(status, i + 1, 1);
        // A choice from the list is kept for the next start; a typed name is not.
        connect(combo, &QComboBox::activated, this,
                [this, i](int index) { check_.Server_name_combo_Click(i, combos_[size_t(i)]->itemText(index)); });
        // textEdited fires only for typing, not for setEditText in follow, so updates from the
        // check are not sent back to it.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, i](const QString& text) { check_.setServer_name_text(i, text); });
    }
    connect(&check_, &TimeCheck::changed, this, &TimeServerBoxes::follow);
    follow();
}

void TimeServerBoxes::follow()
{
    for (int i = 0; i < TimeCheck::kClients; ++i) {
        QComboBox* combo = combos_[size_t(i)];
        const QSignalBlocker blocker(combo);
        // The list is rebuilt only when its entry count differs from the check's, for example 2
        // entries shown against 3 held.
        if (combo->count() != check_.Server_name_combo(i).size()) {
            combo->clear();
            combo->addItems(check_.Server_name_combo(i));
        }
        // When the text already matches, for instance a name the user just typed and sent to the
        // check, the edit is not rewritten.
        if (combo->currentText() != check_.Server_name_text(i))
            combo->setEditText(check_.Server_name_text(i));
        const TimeCheck::Status& status = check_.Sync_status(i);
        QLineEdit* box = statuses_[size_t(i)];
        box->setText(status.text);
        // An empty status keeps the box's last background colour; only a status with text repaints
        // it.
        if (!status.text.isEmpty()) {
            QPalette palette = box->palette();
            // The status colour is stored as a number and turned into a QColor by
            // colourFromNumber.
            palette.setColor(QPalette::Base, colourFromNumber(qint32(status.colour)));
            box->setPalette(palette);
        }
    }
}

} // namespace zarvo
