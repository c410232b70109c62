#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace zarvo {

// Errors_list: the problems the operator must see (a file that did not load, a song
// that was not found), shown on the main window's "Errors" tab.
class ErrorListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ErrorListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& entries() const { return entries_; }
    // Adds one entry at the end and asks for the "Errors" tab to be shown.
    void addError(const QString& text);
    // "Clear" below the list.
    void clear();

signals:
    void errorAdded(const QString& text);

private:
    QStringList entries_;
};

} // namespace zarvo
