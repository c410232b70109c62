#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace zarvo {

class FoldedErrorLog;

// Errors_list: the problems the operator must see (a file that did not load, a song
// that was not found, a bracket the auto program could not fill), shown on the main
// window's "Errors" tab. It keeps the last kMostLines lines.
//
// The list runs unattended for hours, so it does not take the operator's eyes more
// than once: the first message after the operator last looked selects the "Errors"
// tab; further messages are listed without moving it, until the operator chooses that
// tab or clears the list (seenByOperator). A station nobody watches thus shows the
// errors once, and one somebody works on is not pulled away from the log again and
// again by the same message.
class ErrorListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kMostLines = 1000;

    // `lasting`: where every message is also kept, the error log with its repeats
    // counted. Without it the messages are only listed.
    explicit ErrorListModel(FoldedErrorLog* lasting = nullptr, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& entries() const { return entries_; }

    // The one way a message reaches the operator: its lines are listed in order, and
    // the message, its lines joined by blanks, is written to the error log under
    // `routine` (a line repeated within the hour is counted there, not written again).
    void report(const QString& routine, const QStringList& lines);
    // One line listed whose error-log line the caller writes itself, with its own
    // routine and error number (a script's error, a catalogue that cannot be read), or
    // a line a script adds to the list.
    void addError(const QString& text);
    // Empties the list ("Clear" below it, and the auto program before each run).
    void clear();
    // The operator chose the "Errors" tab or pressed "Clear": the next message may
    // select the tab again.
    void seenByOperator();

signals:
    // Show the "Errors" tab (at most once until the operator has looked).
    void attentionWanted();

private:
    void append(const QStringList& lines);

    FoldedErrorLog* lasting_;
    QStringList entries_;
    bool waitingForOperator_ = false;
};

} // namespace zarvo
