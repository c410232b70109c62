#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace zarvo {

// One recorded play of played_songs_list.
struct PlayedRow
{
    QString file;          // relative path of a player item, file name of a cart
    double playedAt = 0;   // day number
};

// played_songs_list: what was played in the last LOG_FOR_NO_OF_DAYS days, oldest
// first. Columns: time played ("dd-MM-YY  hh:mm:ss"), file text, and the date and time
// ("DD/MM/YY hh:mm:ss"; the day number itself under Qt::UserRole).
class PlayedListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { TimePlayedColumn = 0, FileColumn = 1, DayNumberColumn = 2, ColumnCount = 3 };

    explicit PlayedListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const std::vector<PlayedRow>& rows() const { return rows_; }
    void append(PlayedRow row);
    void removeAt(int row);
    void clear();

    // The texts of one row as the list view shows them.
    static QString timePlayedText(double playedAt);
    static QString dateTimeText(double playedAt);

signals:
    // A play was added at the end: the view scrolls it into sight.
    void rowAppended(int row);

private:
    std::vector<PlayedRow> rows_;
};

} // namespace zarvo
