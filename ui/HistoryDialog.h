#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;

// One pass as the History shows it.
struct HistoryRow
{
    QByteArray id;
    QDateTime started;
    QString folder;
    int renamed = 0;
    int standing = 0;      // its renames not renamed back
    QString state;         // "3 of 10 renamed back", "Stopped", ...
    bool undoable = false; // it has renames left to rename back
};

// The passes of every folder, newest first, with their time, folder and
// count. Undo and Open Folder end the dialog; the caller then runs what
// was chosen. Whether a pass may be undone now is asked when it is chosen
// (whyNotUndoable: empty when it may).
class HistoryDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryDialog)

public:
    enum class Choice { None, Undo, OpenFolder };

    HistoryDialog(std::vector<HistoryRow> rows, std::function<QString(const QByteArray &id)> whyNotUndoable,
                  QWidget *parent = nullptr);

    Choice choice() const { return m_choice; }
    // The pass chosen.
    const HistoryRow *chosen() const;

private:
    void onSelectionChanged();
    void choose(Choice choice);

    std::vector<HistoryRow> m_rows;
    std::function<QString(const QByteArray &id)> m_whyNotUndoable;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_openFolder = nullptr;
    Choice m_choice = Choice::None;
};
