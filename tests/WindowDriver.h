#pragma once

#include "StateHome.h"
#include "shell/FolderModel.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/FileListView.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/NumberingDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

// A fresh main window on a folder, its controls found by objectName and
// driven as the user drives them. The dialogs are wired only when asked for:
// without them the window behaves as it does when none is set.
struct WindowDriver
{
    enum Dialog { NoDialog = 0x0, WithAutoReplace = 0x1, WithNumbering = 0x2 };

    // ruleSetFile: where the settings keep their rule sets; a file of the
    // driver's own when empty, never the user's configuration.
    explicit WindowDriver(const QString &folder, int dialogs = NoDialog, const QString &ruleSetFile = {})
        : ruleSetPath(ruleSetFile.isEmpty() ? configFolder.filePath(QStringLiteral("quillet.conf")) : ruleSetFile)
        , stateHome(useTemporaryStateHome())
        , autoReplaceDialog(nullptr, ruleSetPath)
        , form(folder)
    {
        form.setDialogs((dialogs & WithAutoReplace) != 0 ? &autoReplaceDialog : nullptr,
                        (dialogs & WithNumbering) != 0 ? &numberingDialog : nullptr);
    }

    bool showExposed()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
    bool showActive()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }

    template <typename Control = QWidget> Control *find(const char *name) const
    {
        return form.findChild<Control *>(QLatin1String(name));
    }
    NameSheet *sheet() const { return find<NameSheet>("RichEdit1"); }
    FileListView *list() const { return find<FileListView>("VEL"); }
    QMenu *menu() const { return find<QMenu>("PopupMenu1"); }
    QAction *menuAction(const char *name) const
    {
        for (QAction *item : menu()->actions()) {
            if (item->objectName() == QLatin1String(name))
                return item;
        }
        return nullptr;
    }

    FolderModel *folder() const { return list()->folder(); }
    QLineEdit *filter() const { return find<QLineEdit>("lblFilter"); }

    QStringList lines() const { return sheet()->lines(); }
    QString status() const { return find<QStatusBar>("StatusBar1")->currentMessage(); }
    // What the field beside the buttons says about the lines ("1 to rename").
    QString pending() const { return find<QLabel>("lblPending")->text(); }
    // The names of the list's rows, in order.
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < folder()->entryCount(); ++row)
            names.append(folder()->entryAt(row)->name());
        return names;
    }
    // The row of the entry called name, or -1.
    int rowOf(const QString &name) const { return static_cast<int>(listed().indexOf(name)); }

    // The list's top row: it scrolls by whole rows.
    int listTopRow() const { return list()->verticalScrollBar()->value() / 20; }
    // The top edge of the list's row and of the sheet's line, on the screen.
    int rowTop(int row) const
    {
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        return list()->viewport()->mapToGlobal(rect.topLeft()).y();
    }
    int lineTop(int line) const
    {
        const QTextCursor cursor(sheet()->document()->findBlockByNumber(line));
        return sheet()->viewport()->mapToGlobal(sheet()->cursorRect(cursor).topLeft()).y();
    }

    void click(const char *button) const { QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton); }
    void refresh() const { find<QAction>("Refresh1")->trigger(); }
    // Rewrites the sheet as the user would, as one edit.
    void type(const QStringList &lines) const { sheet()->replaceLines(lines); }
    // Writes text over what line (from 0) holds, as one edit and without
    // moving the caret or running the event loop.
    void writeLine(int line, const QString &text) const
    {
        QTextCursor cursor(sheet()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
    // Selects what line (from 0) holds and types text over it, key by key.
    void typeOver(int line, const QString &text) const
    {
        QTextCursor cursor(sheet()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        sheet()->setTextCursor(cursor);
        QTest::keyClicks(sheet(), text);
    }
    // Selects the sheet's text from position from to position to (the caret).
    void select(int from, int to) const
    {
        QTextCursor cursor(sheet()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        sheet()->setTextCursor(cursor);
    }
    // The caret at the end of line (from 0), as a click there puts it.
    void caretToEndOf(int line) const
    {
        QTextCursor cursor(sheet()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        sheet()->setTextCursor(cursor);
    }

    QTemporaryDir configFolder;
    const QString ruleSetPath;
    // Set before the window reads its journals.
    QString stateHome;
    // The dialogs outlive the window that points at them.
    AutoReplaceDialog autoReplaceDialog;
    NumberingDialog numberingDialog;
    MainWindow form;
};
