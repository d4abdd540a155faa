#pragma once

#include "shell/FileListView.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"
#include "ui/NumberingDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

// A fresh main window on a folder, its controls found by objectName and
// driven as the user drives them. The dialogs are wired only when asked for:
// without them the window behaves as it does when none is set.
struct WindowDriver
{
    enum Dialog { NoDialog = 0x0, WithAutoReplace = 0x1, WithNumbering = 0x2 };

    explicit WindowDriver(const QString &folder, int dialogs = NoDialog)
        : form(folder)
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

    QStringList lines() const { return sheet()->lines(); }
    QString status() const { return find<QStatusBar>("StatusBar1")->currentMessage(); }

    void click(const char *button) const { QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton); }
    // Rewrites the sheet as the user would, as one edit.
    void type(const QStringList &lines) const { sheet()->replaceLines(lines); }

    // The dialogs outlive the window that points at them.
    AutoReplaceDialog autoReplaceDialog;
    NumberingDialog numberingDialog;
    MainWindow form;
};
