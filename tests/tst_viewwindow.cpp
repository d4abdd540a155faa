// The view toggles, the file filter and the sheet following the list,
// driven through the real main window on real folders.
#include "ui/NameSheet.h"
#include "ui/MainWindow.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeView>

namespace {

// Makes files and folders (names ending in "/") in folder.
void makeEntries(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(folder).mkpath(name));
        } else {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

QStringList numberedFiles(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

QAbstractItemView *list(MainWindow &form)
{
    return form.findChild<QAbstractItemView *>(QStringLiteral("VEL"));
}

NameSheet *sheet(MainWindow &form)
{
    return form.findChild<NameSheet *>(QStringLiteral("RichEdit1"));
}

QString statusText(MainWindow &form)
{
    return form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->currentMessage();
}

QStringList listNames(MainWindow &form)
{
    QStringList names;
    const QAbstractItemModel *model = list(form)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

// The folders the tree shows inside folder.
QStringList treeFolders(QFileSystemModel *model, const QString &folder)
{
    const QModelIndex parent = model->index(folder);
    if (model->canFetchMore(parent))
        model->fetchMore(parent);
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names.append(model->index(row, 0, parent).data().toString());
    return names;
}

int editorTopLine(MainWindow &form)
{
    return sheet(form)->verticalScrollBar()->value();
}

void scrollListTo(MainWindow &form, int pixels)
{
    list(form)->verticalScrollBar()->setValue(pixels);
}

// The top edge of the list's row and of the sheet's line, on the screen.
int rowTop(MainWindow &form, int row)
{
    QAbstractItemView *view = list(form);
    return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, 0)).topLeft()).y();
}

int lineTop(MainWindow &form, int line)
{
    NameSheet *editor = sheet(form);
    QTextCursor cursor(editor->document()->findBlockByNumber(line));
    return editor->viewport()->mapToGlobal(editor->cursorRect(cursor).topLeft()).y();
}

} // namespace

class TestViewWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filterNarrowsListAndSheet();
    void filterStaysAcrossFolders();
    void hiddenShowsAndHidesDotNames();
    void foldersPaneHidesWithoutReload();
    void hideExtensionSwitchesSheet();
    void linesStandBesideRows();
    void pageMovesEditorByItsRows();
    void refreshPutsEditorBackAtTopRow();
    void enteredEditorIsPutBackFirst();
    void shortSheetComesBackInStep();

private:
    std::unique_ptr<MainWindow> openWindow(const QString &folder);
};

void TestViewWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

std::unique_ptr<MainWindow> TestViewWindow::openWindow(const QString &folder)
{
    auto form = std::make_unique<MainWindow>(folder);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("window not exposed");
    return form;
}

void TestViewWindow::filterNarrowsListAndSheet()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), {u"sub/"_qs, u"Alpha.txt"_qs, u"beta.txt"_qs, u"ALPHABET.md"_qs, u"gamma.txt"_qs});
    makeEntries(dir.path(), numberedFiles(40));
    auto form = openWindow(dir.path());
    scrollListTo(*form, 130);
    QCOMPARE(form->state().topLine, 6);

    auto *filter = form->findChild<QLineEdit *>(QStringLiteral("lblFilter"));
    QTest::keyClicks(filter, u"alp"_qs);
    QCOMPARE(form->state().filterText, u"alp"_qs);
    // Folders always stay; files only where the text occurs in any case.
    QCOMPARE(listNames(*form), QStringList({u"sub"_qs, u"Alpha.txt"_qs, u"ALPHABET.md"_qs}));
    QCOMPARE(sheet(*form)->lines(), QStringList({u"sub"_qs, u"Alpha"_qs, u"ALPHABET"_qs}));
    // A fresh listing: list, editor and counters at the top, nothing said.
    QCOMPARE(list(*form)->verticalScrollBar()->value(), 0);
    QCOMPARE(editorTopLine(*form), 0);
    QCOMPARE(form->state().topLine, 0);
    QCOMPARE(form->state().scrollDelta, 0);
    QCOMPARE(statusText(*form), QString());

    QTest::keyClick(filter, Qt::Key_Backspace);
    QCOMPARE(listNames(*form).size(), 3);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QCOMPARE(form->state().filterText, QString());
    QCOMPARE(listNames(*form).size(), 45);
    QCOMPARE(sheet(*form)->lineCount(), 45);
    QCOMPARE(sheet(*form)->lineAt(44), u"gamma"_qs);
}

void TestViewWindow::filterStaysAcrossFolders()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), {u"inner/"_qs, u"inner/Report.pdf"_qs, u"inner/photo.jpg"_qs, u"inner/deeper/"_qs,
                             u"report.txt"_qs});
    auto form = openWindow(dir.path());
    form->findChild<QLineEdit *>(QStringLiteral("lblFilter"))->setText(u"REP"_qs);
    QCOMPARE(listNames(*form), QStringList({u"inner"_qs, u"report.txt"_qs}));

    form->browseTo(dir.filePath(u"inner"_qs));
    QCOMPARE(listNames(*form), QStringList({u"deeper"_qs, u"Report.pdf"_qs}));
    QCOMPARE(sheet(*form)->lines(), QStringList({u"deeper"_qs, u"Report"_qs}));
}

void TestViewWindow::hiddenShowsAndHidesDotNames()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), {u".config/"_qs, u"visible/"_qs, u".secret.txt"_qs, u"a.txt"_qs});
    makeEntries(dir.path(), numberedFiles(40));
    auto form = openWindow(dir.path());
    auto *button = form->findChild<QToolButton *>(QStringLiteral("btnHidden"));
    auto *tree = form->findChild<QTreeView *>(QStringLiteral("VET"));
    auto *folders = qobject_cast<QFileSystemModel *>(tree->model());
    QVERIFY(folders != nullptr);
    QCOMPARE(listNames(*form).mid(0, 2), QStringList({u"visible"_qs, u"a.txt"_qs}));
    QVERIFY(!button->isChecked());
    scrollListTo(*form, 100);

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(form->state().showHidden);
    QVERIFY(button->isChecked());
    QCOMPARE(listNames(*form).mid(0, 4), QStringList({u".config"_qs, u"visible"_qs, u".secret.txt"_qs, u"a.txt"_qs}));
    QCOMPARE(sheet(*form)->lines().mid(0, 4), QStringList({u".config"_qs, u"visible"_qs, u".secret"_qs, u"a"_qs}));
    QCOMPARE(form->state().topLine, 0);
    QCOMPARE(editorTopLine(*form), 0);
    QVERIFY(folders->filter().testFlag(QDir::Hidden));
    QTRY_VERIFY(treeFolders(folders, dir.path()).contains(u".config"_qs));

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!form->state().showHidden);
    QVERIFY(!button->isChecked());
    QCOMPARE(listNames(*form).size(), 42);
    QCOMPARE(sheet(*form)->lineCount(), 42);
    QVERIFY(!folders->filter().testFlag(QDir::Hidden));
    QTRY_COMPARE(treeFolders(folders, dir.path()), QStringList({u"visible"_qs}));
}

void TestViewWindow::foldersPaneHidesWithoutReload()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), numberedFiles(60));
    auto form = openWindow(dir.path());
    auto *button = form->findChild<QToolButton *>(QStringLiteral("btnVET"));
    auto *pane = form->findChild<QWidget *>(QStringLiteral("pnlExplorer"));
    QVERIFY(button->isChecked());
    scrollListTo(*form, 100);
    QTextCursor(sheet(*form)->document()->findBlockByNumber(7)).insertText(u"edited "_qs);
    const QString text = sheet(*form)->toPlainText();
    const int listWidth = list(*form)->width();

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!form->state().showFolders);
    QVERIFY(!button->isChecked());
    QVERIFY(!pane->isVisible());
    QTRY_VERIFY(list(*form)->width() > listWidth);
    // Nothing is reloaded: the edit stays, and so do both positions.
    QCOMPARE(sheet(*form)->toPlainText(), text);
    QCOMPARE(list(*form)->verticalScrollBar()->value(), 100);
    QCOMPARE(editorTopLine(*form), 5);

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(form->state().showFolders);
    QVERIFY(button->isChecked());
    QVERIFY(pane->isVisible());
    QTRY_COMPARE(list(*form)->width(), listWidth);
    QCOMPARE(sheet(*form)->toPlainText(), text);
}

void TestViewWindow::hideExtensionSwitchesSheet()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), {u"photos.2020/"_qs, u"a.txt"_qs, u"b.tar.gz"_qs, u"README"_qs});
    makeEntries(dir.path(), numberedFiles(60));
    auto form = openWindow(dir.path());
    auto *action = form->findChild<QAction *>(QStringLiteral("HideExtension1"));
    QVERIFY(action->isChecked());
    QCOMPARE(sheet(*form)->lines().mid(0, 4), QStringList({u"photos.2020"_qs, u"a"_qs, u"b.tar"_qs, u"f000"_qs}));
    scrollListTo(*form, 140);

    action->trigger();
    QVERIFY(!form->state().hideExtension);
    QVERIFY(!action->isChecked());
    QCOMPARE(sheet(*form)->lines().mid(0, 4),
             QStringList({u"photos.2020"_qs, u"a.txt"_qs, u"b.tar.gz"_qs, u"f000.txt"_qs}));
    // The lines stay beside their entries.
    QCOMPARE(form->state().topLine, 7);
    QCOMPARE(editorTopLine(*form), 7);
    QCOMPARE(statusText(*form), u"scrollToline7"_qs);

    action->trigger();
    QVERIFY(form->state().hideExtension);
    QVERIFY(action->isChecked());
    QCOMPARE(sheet(*form)->lines().mid(0, 4), QStringList({u"photos.2020"_qs, u"a"_qs, u"b.tar"_qs, u"f000"_qs}));
    QCOMPARE(editorTopLine(*form), 7);

    // The filter tests the whole name, whichever form the sheet shows.
    form->findChild<QLineEdit *>(QStringLiteral("lblFilter"))->setText(u".gz"_qs);
    QCOMPARE(listNames(*form), QStringList({u"photos.2020"_qs, u"b.tar.gz"_qs}));
    QCOMPARE(sheet(*form)->lines(), QStringList({u"photos.2020"_qs, u"b.tar"_qs}));
}

void TestViewWindow::linesStandBesideRows()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), numberedFiles(100));
    auto form = openWindow(dir.path());
    QCOMPARE(list(*form)->visualRect(list(*form)->model()->index(0, 0)).height(), 20);
    const QTextDocument *document = sheet(*form)->document();
    QCOMPARE(document->documentLayout()->blockBoundingRect(document->findBlockByNumber(1)).height(), 20.0);
    QCOMPARE(lineTop(*form, 0), rowTop(*form, 0));
    QCOMPARE(lineTop(*form, 9), rowTop(*form, 9));

    scrollListTo(*form, 400);
    QCOMPARE(editorTopLine(*form), 20);
    QCOMPARE(lineTop(*form, 20), rowTop(*form, 20));
    QCOMPARE(lineTop(*form, 25), rowTop(*form, 25));
}

void TestViewWindow::pageMovesEditorByItsRows()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), numberedFiles(200));
    auto form = openWindow(dir.path());
    QScrollBar *bar = list(*form)->verticalScrollBar();

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int page = bar->value();
    QVERIFY(page > 100);
    // The nearest row; an exact half row stays with the row above.
    const int rows = (page + 9) / 20;
    QCOMPARE(form->state().topLine, rows);
    QCOMPARE(editorTopLine(*form), rows);

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(editorTopLine(*form), (bar->value() + 9) / 20);

    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(form->state().topLine, 0);
    QCOMPARE(editorTopLine(*form), 0);
}

void TestViewWindow::refreshPutsEditorBackAtTopRow()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), numberedFiles(60));
    auto form = openWindow(dir.path());
    scrollListTo(*form, 140);
    NameSheet *editor = sheet(*form);
    QTextCursor(editor->document()->findBlockByNumber(7)).insertText(u"edited "_qs);
    // Moving the sheet moves the list with it.
    editor->verticalScrollBar()->setValue(30);
    QCOMPARE(list(*form)->verticalScrollBar()->value(), 600);

    form->findChild<QAction *>(QStringLiteral("Refresh1"))->trigger();
    QCOMPARE(statusText(*form), u"scrollToline30"_qs);
    QCOMPARE(editorTopLine(*form), 30);
    QCOMPARE(editor->lineAt(7), u"f007"_qs);
    QCOMPARE(lineTop(*form, 30), rowTop(*form, 30));
}

void TestViewWindow::enteredEditorIsPutBackFirst()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), numberedFiles(100));
    auto form = openWindow(dir.path());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    scrollListTo(*form, 100);
    NameSheet *editor = sheet(*form);

    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(editor->hasFocus());
    QVERIFY(form->state().sheetEntered);

    scrollListTo(*form, 120);
    QCOMPARE(statusText(*form), u"scrollToline5"_qs);
    QCOMPARE(editorTopLine(*form), 6);
    QVERIFY(!form->state().sheetEntered);

    // Still focused, the editor is not entered again: when the user moves
    // it, the list follows without a word.
    form->statusBar()->clearMessage();
    editor->verticalScrollBar()->setValue(50);
    QCOMPARE(list(*form)->verticalScrollBar()->value(), 1000);
    QCOMPARE(form->state().topLine, 50);
    QCOMPARE(statusText(*form), QString());
    QCOMPARE(lineTop(*form, 50), rowTop(*form, 50));
}

void TestViewWindow::shortSheetComesBackInStep()
{
    QTemporaryDir dir;
    makeEntries(dir.path(), numberedFiles(200));
    auto form = openWindow(dir.path());
    NameSheet *editor = sheet(*form);
    // The user deletes most of the sheet: the editor cannot follow the
    // list down to its end.
    QTextCursor cursor(editor->document()->findBlockByNumber(40));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const int editorEnd = editor->verticalScrollBar()->maximum();
    QVERIFY(editorEnd >= 10 && editorEnd < 40);

    QScrollBar *bar = list(*form)->verticalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(form->state().topLine > editorEnd);
    QCOMPARE(editorTopLine(*form), editorEnd);

    // On the way back the editor stands beside the list again.
    scrollListTo(*form, 60);
    QCOMPARE(form->state().topLine, 3);
    QCOMPARE(editorTopLine(*form), 3);
    QCOMPARE(lineTop(*form, 3), rowTop(*form, 3));
}

QTEST_MAIN(TestViewWindow)
#include "tst_viewwindow.moc"
