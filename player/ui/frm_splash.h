#pragma once

#include <QWidget>

class QLabel;

namespace zarvo {

class MainWindowState;

// frmSplash: title, version and the start-up progress text; a click closes it.
class FrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit FrmSplash(MainWindowState& state, QWidget* parent = nullptr);

    static QString versionText();
    QString progressText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow();

    MainWindowState& state_;
    QLabel* progress_;
};

} // namespace zarvo
