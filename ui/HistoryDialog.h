#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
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

// The renames of a pass that Undo would take back, old name and new; or
// why they cannot be read.
struct HistoryRenames
{
    std::vector<std::pair<QString, QString>> renames;
    QString error;
};

// The passes of every folder, newest first, with their time, folder and
// count. Undo and Open Folder end the dialog; the caller then runs what
// was chosen. Whether a pass may be undone now is asked when it is chosen
// (whyNotUndoable: empty when it may), and so are its renames, shown
// below the passes (renamesOf).
class HistoryDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryDialog)

public:
    enum class Choice { None, Undo, OpenFolder };

    HistoryDialog(std::vector<HistoryRow> rows, std::function<QString(const QByteArray &id)> whyNotUndoable,
                  std::function<HistoryRenames(const QByteArray &id)> renamesOf, QWidget *parent = nullptr);

    Choice choice() const { return m_choice; }
    // The pass chosen.
    const HistoryRow *chosen() const;

private:
    void onSelectionChanged();
    void showRenames(const HistoryRow *row);
    void choose(Choice choice);

    std::vector<HistoryRow> m_rows;
    std::function<QString(const QByteArray &id)> m_whyNotUndoable;
    std::function<HistoryRenames(const QByteArray &id)> m_renamesOf;
    QTreeWidget *m_list = nullptr;
    QLabel *m_renamesCaption = nullptr;
    QTreeWidget *m_renames = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_openFolder = nullptr;
    Choice m_choice = Choice::None;
};
