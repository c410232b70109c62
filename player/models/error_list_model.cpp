#include "player/models/error_list_model.h"

namespace zarvo {

ErrorListModel::ErrorListModel(QObject* parent) : QAbstractListModel(parent) {}

int ErrorListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ErrorListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return entries_.at(index.row());
}

void ErrorListModel::addError(const QString& text)
{
    const int row = static_cast<int>(entries_.size());
    beginInsertRows(QModelIndex(), row, row);
    entries_.append(text);
    endInsertRows();
    emit errorAdded(text);
}

void ErrorListModel::clear()
{
    if (entries_.isEmpty())
        return;
    beginResetModel();
    entries_.clear();
    endResetModel();
}

} // namespace zarvo
