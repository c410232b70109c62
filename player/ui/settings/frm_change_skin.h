#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QSettings;

namespace zarvo {

// frmChangeSkin, "Select Skin": the skins by name, the saved one preselected. A click
// on a name previews it on the chooser itself; "&Ok" (or Enter) puts it on the target
// window and remembers it as "CurrentSkin"; "&Cancel" (or Esc) changes nothing.
class FrmChangeSkin : public QDialog
{
    Q_OBJECT
public:
    FrmChangeSkin(QSettings& store, QWidget* target, QWidget* parent = nullptr);

    QListWidget* skinList() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The saved skin on `target`, as at start-up.
    static void applySavedSkin(const QSettings& store, QWidget* target);

    void accept() override;

private:
    QSettings& store_;
    QWidget* target_;
    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace zarvo
