// Nothing typed is lost: edits stay with their entries across reloads of the
// folder, leaving asks first, Refresh can be undone, and a rename pass can be
// renamed back.
#include "FolderFixture.h"
#include "ModalDialog.h"
#include "WindowDriver.h"

#include "shell/FolderEntry.h"
#include "shell/FolderModel.h"
#include "ui/AutoReplaceDialog.h"
#include "ui/FileListView.h"
#include "ui/LineTextEdit.h"
#include "ui/MainWindow.h"
#include "ui/NameSheet.h"

#include "shell/FolderTreeModel.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Helpers that address a line by the name of its entry. Entry and sheet line are paired by
// position: rowOf gives the row in the list, and the line with the same index belongs to it. Going
// through the name at the moment of use lets the tests find a line again after a reload has
// shifted the rows.
struct Window : WindowDriver
{
    explicit Window(const QString &folder)
        : WindowDriver(folder, WithAutoReplace)
    { }

    // The sheet line that stands beside the entry called name.
    QString lineBeside(const QString &name) const
    {
        const int row = rowOf(name);
        return row >= 0 && row < lines().size() ? lines().at(row) : QStringLiteral("<no line>");
    }
    // Types text over the line beside name, as the user does.
    void typeLine(const QString &name, const QString &text) const { typeOver(rowOf(name), text); }
    // Removes the line that holds text, break and all, as Shift+Down and Delete do.
    void removeLine(const QString &text) const
    {
        // Matches a whole line and takes the first match, so the text should occur once in the
        // sheet. A failing QVERIFY2 records the failure but returns from this helper alone; the
        // calling test goes on to its next statement.
        const int line = static_cast<int>(lines().indexOf(text));
        QVERIFY2(line >= 0, qPrintable(text));
        QTextCursor cursor(sheet()->document()->findBlockByNumber(line));
        // The selection runs from the start of this line to the start of the next, which takes in
        // the line break, so Delete makes the sheet one line shorter. That needs a line below: on
        // the last line the cursor has no next block to move to.
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        sheet()->setTextCursor(cursor);
        QTest::keyClick(sheet(), Qt::Key_Delete);
    }
    // Copies the line (from 0) and pastes the copy as a new line below it.
    void copyLineBelow(int line) const
    {
        QTextCursor cursor(sheet()->document()->findBlockByNumber(line));
        // Stopping at the end of the block keeps the line break out of the clipboard. Return
        // supplies the break for the new line, so a copied break would leave one line too many.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        sheet()->setTextCursor(cursor);
        QTest::keyClick(sheet(), Qt::Key_C, Qt::ControlModifier);
        // Setting the caret also drops the selection left over from copying. With the line still
        // selected, Return would replace its text and not open a line below it.
        caretToEndOf(line);
        QTest::keyClick(sheet(), Qt::Key_Return);
        QTest::keyClick(sheet(), Qt::Key_V, Qt::ControlModifier);
    }
    // Types path into the path box and presses Enter.
    void browse(const QString &path) const
    {
        auto *pathBox = find<QComboBox>("VEC")->lineEdit();
        // Selected first, so that the typed characters replace the path shown and are not added to
        // it.
        pathBox->selectAll();
        QTest::keyClicks(pathBox, path);
        QTest::keyClick(pathBox, Qt::Key_Return);
    }
    // A click on the shown folder in the folder tree.
    void clickShownFolder()
    {
        auto *tree = find<QTreeView>("VET");
        // The cast is unchecked, so the tree must hold the FolderTreeModel itself, with no proxy
        // model in between. The model is needed as its own type because the index is looked up by
        // folder path.
        auto *model = static_cast<FolderTreeModel *>(tree->model());
        const QModelIndex index = model->index(list()->folder()->rootFolder());
        tree->scrollTo(index);
        // The tree may lay out or expand its rows after scrollTo returns, and an index that is not
        // laid out has an empty rectangle. Waiting for a real one keeps the click below from
        // landing on some other place.
        QTRY_VERIFY(!tree->visualRect(index).isEmpty());
        // A row can be wider than the viewport, which would put its centre outside the visible
        // part. Cutting the rectangle to the viewport first gives a point that can really be
        // clicked.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(index).intersected(tree->viewport()->rect()).center());
    }
};

} // namespace

// Each test makes its own folder on disk and its own window, drives the window with keys and
// clicks, and then checks both the sheet and the files. A slot whose name ends in _data supplies
// the rows for the slot of the same name without that ending, and Qt Test runs the latter once per
// row.
class TestKeepEdits : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. In test mode QStandardPaths gives out separate locations, so
    // settings kept under them do not mix with those of the person running the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each way of reloading the same folder keeps the typed line beside the
    // entry it was typed for (which moves to another row in most of them),
    // asking for the same name.
    void reloadKeepsEdit_data()
    {
        // The text in this column picks a branch in reloadKeepsEdit by comparison. Text that
        // matches no branch ends in the last else, which clicks the shown folder, so a misspelt
        // row would quietly test something else.
        QTest::addColumn<QString>("reload");
        QTest::addColumn<bool>("extensionsShownFirst");
        QTest::addColumn<QString>("typed");
        // What the sheet shows after the reload, as against renamedTo, the full name the file must
        // get on disk. They differ where extensions are hidden: the line reads sea while the name
        // asked for is sea.txt.
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("renamedTo");

        QTest::newRow("filter keeps the entry") << QStringLiteral("filter") << false << QStringLiteral("sea")
                                                << QStringLiteral("sea") << QStringLiteral("sea.txt");
        QTest::newRow("filtered out and back")
            << QStringLiteral("filter out and back") << false << QStringLiteral("sea") << QStringLiteral("sea")
            << QStringLiteral("sea.txt");
        QTest::newRow("hidden items shown") << QStringLiteral("hidden") << false << QStringLiteral("sea")
                                            << QStringLiteral("sea") << QStringLiteral("sea.txt");
        // The typed line is rewritten for the new way of showing names. Typed as sea with
        // extensions hidden, it already stood for sea.txt, and has to say so once extensions are
        // shown.
        QTest::newRow("extensions shown") << QStringLiteral("hide extension") << false << QStringLiteral("sea")
                                          << QStringLiteral("sea.txt") << QStringLiteral("sea.txt");
        QTest::newRow("extensions hidden") << QStringLiteral("hide extension") << true << QStringLiteral("sea.txt")
                                           << QStringLiteral("sea") << QStringLiteral("sea.txt");
        // A changed extension cannot be shown while extensions are hidden. The first switch
        // therefore puts c, the entry's own name, on the sheet and reports it in the status; the
        // second brings back sea.pdf, so the edit must have been held somewhere other than the
        // sheet.
        QTest::newRow("new extension: off the sheet while hidden")
            << QStringLiteral("hide extension twice") << true << QStringLiteral("sea.pdf") << QStringLiteral("sea.pdf")
            << QStringLiteral("sea.pdf");
        // The rule set up in the test turns a into 4. Run over the typed line it would make se4
        // out of sea, so an unchanged sea shows that the edit was passed over.
        QTest::newRow("auto: rules skip the edit") << QStringLiteral("auto") << false << QStringLiteral("sea")
                                                   << QStringLiteral("sea") << QStringLiteral("sea.txt");
        QTest::newRow("settings OK: rules skip the edit")
            << QStringLiteral("settings") << false << QStringLiteral("sea") << QStringLiteral("sea")
            << QStringLiteral("sea.txt");
        QTest::newRow("outside change taken in") << QStringLiteral("outside") << false << QStringLiteral("sea")
                                                 << QStringLiteral("sea") << QStringLiteral("sea.txt");
        QTest::newRow("shown folder clicked") << QStringLiteral("same folder") << false << QStringLiteral("sea")
                                              << QStringLiteral("sea") << QStringLiteral("sea.txt");
    }

    void reloadKeepsEdit()
    {
        QFETCH(QString, reload);
        QFETCH(bool, extensionsShownFirst);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, renamedTo);
        FolderFixture folder;
        // The names are chosen so that reloads move c.txt: showing hidden items adds .hidden.txt
        // to the list, and filtering by c takes a.txt and d.txt out of it.
        for (const char *name : {".hidden.txt", "a.txt", "c.txt", "d.txt"})
            folder.makeFile(QByteArray(name), name);
        Window window(folder.path());
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        window.autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REReplace"))
            ->setPlainText(QStringLiteral("a"));
        window.autoReplaceDialog.findChild<LineTextEdit *>(QStringLiteral("REWith"))->setPlainText(QStringLiteral("4"));
        auto *hideExtension = window.find<QAction>("HideExtension1");
        // Extensions start out hidden, so one trigger shows them. This comes before the typing,
        // because the typed text has to suit the way names are shown at that moment.
        if (extensionsShownFirst)
            hideExtension->trigger();
        window.typeLine(QStringLiteral("c.txt"), typed);

        auto *filter = window.find<QLineEdit>("lblFilter");
        if (reload == QStringLiteral("filter")) {
            QTest::keyClicks(filter, QStringLiteral("c"));
        } else if (reload == QStringLiteral("filter out and back")) {
            QTest::keyClicks(filter, QStringLiteral("d"));
            // With d as the filter c.txt has no row, and so no line to carry the edit. Backspace
            // then empties the filter, and the edit has to return with the entry.
            QCOMPARE(window.rowOf(QStringLiteral("c.txt")), -1);
            QTest::keyClick(filter, Qt::Key_Backspace);
        } else if (reload == QStringLiteral("hidden")) {
            window.click("btnHidden");
        } else if (reload == QStringLiteral("hide extension")) {
            hideExtension->trigger();
        } else if (reload == QStringLiteral("hide extension twice")) {
            hideExtension->trigger();
            // The line falls back to the entry's own name without its extension, and the status
            // says why the edit is out of sight. Without these two checks the row would pass even
            // if hiding did nothing to the line.
            QCOMPARE(window.lineBeside(QStringLiteral("c.txt")), QStringLiteral("c"));
            QVERIFY(window.status().contains(QStringLiteral("change an extension")));
            hideExtension->trigger();
        } else if (reload == QStringLiteral("auto")) {
            window.click("btnAutoRep");
        } else if (reload == QStringLiteral("settings")) {
            // The answer is arranged before the click that opens the dialog, so that it is ready
            // however soon the dialog comes up. Pressing OK without changing a setting is enough
            // to cause the reload.
            ModalDialog::whenShown(&window.form, [](QWidget *settings) {
                QTest::mouseClick(settings->findChild<QAbstractButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
            });
            window.click("btnSettings");
        } else if (reload == QStringLiteral("outside")) {
            folder.makeFile(QByteArray("b.txt"));
            // The window notices the new file by itself, at a time the test cannot know, and
            // reports it in the status line. The click after that forces the reload that takes
            // b.txt in, which the row check confirms.
            QTRY_VERIFY_WITH_TIMEOUT(!window.status().isEmpty(), 5000);
            window.click("btnHidden");
            QVERIFY(window.rowOf(QStringLiteral("b.txt")) >= 0);
        } else {
            window.clickShownFolder();
        }

        QCOMPARE(window.lineBeside(QStringLiteral("c.txt")), kept);
        // The untouched a.txt has to become 4. This shows that the rules did run, without which an
        // unchanged sea would prove nothing.
        if (reload == QStringLiteral("auto") || reload == QStringLiteral("settings"))
            QCOMPARE(window.lineBeside(QStringLiteral("a.txt")), QStringLiteral("4"));
        // The pass checks the name actually asked for, which the sheet shows without its extension
        // in several rows. The new name must be there and c.txt gone, so the file was renamed and
        // the edit went to no other entry.
        window.click("btnRename");
        QVERIFY2(folder.names().contains(renamedTo), qPrintable(folder.names().join(u' ')));
        QVERIFY(!folder.names().contains(QStringLiteral("c.txt")));
    }

    // An emptied line leaves its entry alone whichever way extensions are
    // shown: the pass renames only the line typed, and a reload afterwards
    // (Hide Extension turned the other way) shows the emptied entries' names,
    // asking for nothing, pending nothing, and nothing left to ask about.
    void emptiedLineAsksNothing_data()
    {
        QTest::addColumn<bool>("extensionsShownFirst");
        QTest::newRow("extensions hidden, then shown") << false;
        QTest::newRow("extensions shown, then hidden") << true;
    }

    void emptiedLineAsksNothing()
    {
        QFETCH(bool, extensionsShownFirst);
        FolderFixture folder;
        folder.makeFolder(QStringLiteral("Day 1"));
        // One folder, one file with an extension and one without are emptied, since an extension
        // is put back differently for them. With extensions hidden, an empty line joined to a kept
        // extension would read as .JPG, which must not become a new name.
        for (const char *name : {"IMG_0005.JPG", "README", "notes.txt", "zeta.txt"})
            folder.makeFile(QByteArray(name), name);
        Window window(folder.path());
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        auto *hideExtension = window.find<QAction>("HideExtension1");
        auto *pending = window.find<QLabel>("lblPending");
        if (extensionsShownFirst)
            hideExtension->trigger();

        const QStringList emptied{QStringLiteral("Day 1"), QStringLiteral("IMG_0005.JPG"), QStringLiteral("README")};
        for (const QString &name : emptied) {
            window.typeLine(name, QString());
            // Typing an empty text sends no character that would replace the line, so Backspace
            // does the emptying. The line itself has to stay, or the lines below would move up to
            // the wrong entries; the comparison after it confirms that.
            QTest::keyClick(window.sheet(), Qt::Key_Backspace);
            QCOMPARE(window.lineBeside(name), QString());
        }
        window.typeLine(QStringLiteral("notes.txt"), extensionsShownFirst ? u"notes2.txt"_qs : u"notes2"_qs);
        // Four lines were touched, but the three emptied ones ask for no name, so the count is 1.
        QCOMPARE(pending->text(), QStringLiteral("1 to rename"));
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        // In the order names() gives them, with capitals before small letters. Three of the names
        // are those whose lines were emptied, and zeta.txt was not touched at all.
        const QStringList renamed{QStringLiteral("Day 1"), QStringLiteral("IMG_0005.JPG"), QStringLiteral("README"),
                                  QStringLiteral("notes2.txt"), QStringLiteral("zeta.txt")};
        QCOMPARE(folder.names(), renamed);
        // Right after the pass the emptied lines show the names kept.
        QCOMPARE(window.lineBeside(QStringLiteral("Day 1")), QStringLiteral("Day 1"));
        QCOMPARE(window.lineBeside(QStringLiteral("IMG_0005.JPG")),
                 extensionsShownFirst ? u"IMG_0005.JPG"_qs : u"IMG_0005"_qs);
        QCOMPARE(window.lineBeside(QStringLiteral("README")), QStringLiteral("README"));
        QCOMPARE(pending->text(), QString());

        hideExtension->trigger();
        // Extensions are hidden at the start, so the state now follows from the number of
        // switches: one switch for false leaves them shown, two for true leave them hidden again.
        const bool hidden = extensionsShownFirst;
        QCOMPARE(window.lineBeside(QStringLiteral("IMG_0005.JPG")), hidden ? u"IMG_0005"_qs : u"IMG_0005.JPG"_qs);
        QCOMPARE(window.lineBeside(QStringLiteral("Day 1")), QStringLiteral("Day 1"));
        QCOMPARE(window.lineBeside(QStringLiteral("README")), QStringLiteral("README"));
        QCOMPARE(window.lineBeside(QStringLiteral("notes2.txt")), hidden ? u"notes2"_qs : u"notes2.txt"_qs);
        QCOMPARE(pending->text(), QString());
        // The status mentions an extension when a reload has to take an edit off the sheet. An
        // emptied line that was still kept as an edit could show up here even though the lines
        // look right.
        QVERIFY2(!window.status().contains(QStringLiteral("extension")), qPrintable(window.status()));
        window.click("btnRename");
        QCOMPARE(folder.names(), renamed);

        // Nothing typed is waiting: leaving asks nothing.
        QObject context;
        // Shared with the handler, which holds its own copy of the pointer, so the text stays
        // valid for as long as either side uses it.
        auto asked = std::make_shared<QString>();
        ModalDialog::ifShown(&context, [asked](QWidget *modal) {
            // The cast gives null for no dialog as well as for a dialog of another kind, so the
            // handler acts on a message box alone.
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                *asked = box->text();
                // Cancel closes an unexpected box, so close() can return and the test fails on its
                // checks rather than waiting for an answer.
                box->done(QMessageBox::Cancel);
            }
        });
        QVERIFY(window.form.close());
        QCOMPARE(*asked, QString());
    }

    // Leaving the folder or closing the window with unapplied edits asks;
    // Cancel leaves everything as it was, Discard goes.
    void leavingAsks_data()
    {
        // Here too the last branch takes what the others do not match: path box and double click
        // are compared by name, and the rest closes the window.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("edited");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");

        const QString one = QStringLiteral("1 edited name is not applied yet.");
        const QString two = QStringLiteral("2 edited names are not applied yet.");
        QTest::newRow("path box, cancel") << "path box" << QStringList{QStringLiteral("a.txt")} << "Cancel" << one;
        QTest::newRow("path box, discard") << "path box" << QStringList{QStringLiteral("a.txt")} << "Discard" << one;
        QTest::newRow("list double click, cancel")
            << "double click" << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")} << "Cancel" << two;
        QTest::newRow("closing, cancel") << "close" << QStringList{QStringLiteral("b.txt")} << "Cancel" << one;
        QTest::newRow("closing, discard") << "close" << QStringList{QStringLiteral("b.txt")} << "Discard" << one;
    }

    void leavingAsks()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, edited);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        FolderFixture folder;
        folder.makeFolder(QStringLiteral("sub"));
        folder.makeFile(QByteArray("a.txt"));
        folder.makeFile(QByteArray("b.txt"));
        // The folder and the path box are later compared with this text character by character, so
        // it has to be in its cleaned form from the start, without doubled or trailing slashes.
        const QString shown = QDir::cleanPath(folder.path());
        const QString sub = shown + QStringLiteral("/sub");
        Window window(shown);
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        // chopped(4) takes off .txt, since the sheet shows names without extensions: a.txt gets
        // the line new a, which asks for new a.txt.
        for (const QString &name : edited)
            window.typeLine(name, QStringLiteral("new ") + name.chopped(4));
        // Taken after the typing, so that Cancel is measured against the edited sheet. The undo
        // history is checked too, because refilling the sheet with the same text could still lose
        // it.
        const QStringList lines = window.lines();
        QVERIFY(window.sheet()->document()->isUndoAvailable());

        QObject pending;
        // Set up before leaving, as the question comes up in the middle of the keys, clicks or
        // close() below. The returned text is filled in with what the box said.
        const std::shared_ptr<QString> asked = ModalDialog::answerBox(&pending, answer);
        auto *pathBox = window.find<QComboBox>("VEC")->lineEdit();
        bool closed = false;
        if (how == QStringLiteral("path box")) {
            pathBox->selectAll();
            QTest::keyClicks(pathBox, sub);
            QTest::keyClick(pathBox, Qt::Key_Return);
        } else if (how == QStringLiteral("double click")) {
            auto *list = window.list();
            // visualRect is in viewport coordinates, so the clicks go to the viewport and not to
            // the list widget around it.
            const QRect row = list->visualRect(list->model()->index(window.rowOf(QStringLiteral("sub")), 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            // close() returns false when the window refuses to close, which is how the test learns
            // whether the answer was followed.
            closed = window.form.close();
        }
        QCOMPARE(*asked, question);

        if (answer == QStringLiteral("Cancel")) {
            QVERIFY(!closed);
            QCOMPARE(window.list()->folder()->rootFolder(), shown);
            // The path of sub had been typed into the box in the path box row, so after Cancel the
            // box has to go back to the folder still shown.
            QCOMPARE(pathBox->text(), shown);
            QCOMPARE(window.lines(), lines);
            QVERIFY(window.sheet()->document()->isUndoAvailable());
            // Edits that merely looked intact would not be enough. The pass must still rename as
            // many files as were edited, 1 or 2 depending on the row.
            window.click("btnRename");
            QCOMPARE(window.status(), QStringLiteral("%1 Files Renamed").arg(edited.size()));
        } else if (how == QStringLiteral("close")) {
            QVERIFY(closed);
        } else {
            QCOMPARE(window.list()->folder()->rootFolder(), sub);
            // Going on to sub with Discard must not apply the edit on the way out, so the first
            // folder keeps its old names.
            QCOMPARE(folder.names(),
                     QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("sub")}));
        }
    }

    // Discarded on the way to another folder, edits stay gone when the
    // folder is shown again: they never come back beside their entries.
    void discardedEditsStayGone()
    {
        FolderFixture folder;
        folder.makeFolder(QStringLiteral("sub"));
        folder.makeFile(QByteArray("sub/s.txt"));
        folder.makeFile(QByteArray("a.txt"));
        folder.makeFile(QByteArray("b.txt"));
        const QString shown = QDir::cleanPath(folder.path());
        Window window(shown);
        QVERIFY(window.showExposed());
        window.typeLine(QStringLiteral("a.txt"), QStringLiteral("sea"));
        window.typeLine(QStringLiteral("b.txt"), QStringLiteral("sky"));

        QObject pending;
        const std::shared_ptr<QString> asked = ModalDialog::answerBox(&pending, QStringLiteral("Discard"));
        window.browse(shown + QStringLiteral("/sub"));
        QCOMPARE(*asked, QStringLiteral("2 edited names are not applied yet."));
        // The sheet now belongs to sub and holds one line for s.txt, with none of the lines of the
        // folder left behind.
        QCOMPARE(window.lines(), QStringList({QStringLiteral("s")}));

        bool askedAgain = false;
        // The handler is also called with null when no dialog came up, so null does not count as
        // being asked. A dialog that does appear is rejected, which keeps browse from waiting on
        // it.
        ModalDialog::ifShown(&pending, [&askedAgain](QWidget *modal) {
            if (modal == nullptr)
                return;
            askedAgain = true;
            static_cast<QDialog *>(modal)->reject();
        });
        window.browse(shown);
        QCOMPARE(window.list()->folder()->rootFolder(), shown);
        QCOMPARE(window.lineBeside(QStringLiteral("a.txt")), QStringLiteral("a"));
        QCOMPARE(window.lineBeside(QStringLiteral("b.txt")), QStringLiteral("b"));
        QCOMPARE(window.pending(), QString());
        // Besides the lines and the empty pending text, the document itself must count as
        // unmodified. The Rename after it then has to leave both files alone, which shows that no
        // discarded name was still held out of sight.
        QVERIFY(!window.sheet()->document()->isModified());
        window.click("btnRename");
        QCOMPARE(folder.names(),
                 QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("sub")}));
        // Nothing was left to ask about on the way back, nor on leaving now.
        QVERIFY(!askedAgain);
        QVERIFY(window.form.close());
    }

    // Lines removed from a sheet with a typed line: which entry the typed
    // line was typed for can no longer be told (the line beside it may be a
    // copy of its entry's own), so a reload is refused with the reason,
    // rather than handing the typed name to the entry it now stands beside.
    void typedLineNotHandedOnAfterLinesRemoved_data()
    {
        QTest::addColumn<bool>("copyFirst");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QString>("question");

        QTest::newRow("a copied line beside the typed one")
            << true << QStringList{QStringLiteral("p0"), QStringLiteral("p2")}
            << QStringList{QStringLiteral("beach"), QStringLiteral("p1"), QStringLiteral("p3"), QStringLiteral("p4")}
            << QStringLiteral("The sheet has 4 lines for 5 entries");
        // Here beach still stands beside p1.txt, but 4 lines for 5 entries do not tell which entry
        // lost its line, so the reload is refused all the same.
        QTest::newRow("a line removed further down")
            << false << QStringList{QStringLiteral("p3")}
            << QStringList{QStringLiteral("p0"), QStringLiteral("beach"), QStringLiteral("p2"), QStringLiteral("p4")}
            << QStringLiteral("The sheet has 4 lines for 5 entries");
    }

    void typedLineNotHandedOnAfterLinesRemoved()
    {
        QFETCH(bool, copyFirst);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, sheet);
        QFETCH(QString, question);
        FolderFixture folder;
        for (const char *name : {"p0.txt", "p1.txt", "p2.txt", "p3.txt", "p4.txt"})
            folder.makeFile(QByteArray(name), name);
        Window window(folder.path());
        // Focus and the copy and paste keys need an active window, so being merely shown is not
        // enough here.
        QVERIFY(window.showActive());
        window.sheet()->setFocus();
        if (copyFirst)
            window.copyLineBelow(1);
        // Typed beside p1.txt.
        window.typeOver(1, QStringLiteral("beach"));
        for (const QString &line : removed)
            window.removeLine(line);
        QCOMPARE(window.lines(), sheet);

        auto *hideExtension = window.find<QAction>("HideExtension1");
        const auto message = ModalDialog::catchErrorBox(&window.form);
        hideExtension->trigger();
        // The message is waited for, since it need not be there when trigger() returns. After it,
        // the action has to be checked again: the reload was refused, so names are still shown
        // without extensions.
        QTRY_VERIFY2(message->startsWith(question), qPrintable(*message));
        QVERIFY(hideExtension->isChecked());
        QCOMPARE(window.lines(), sheet);
        QCOMPARE(folder.names(),
                 QStringList({QStringLiteral("p0.txt"), QStringLiteral("p1.txt"), QStringLiteral("p2.txt"),
                              QStringLiteral("p3.txt"), QStringLiteral("p4.txt")}));

        // Leaving counts the typed line among the edits not applied.
        const auto asked = ModalDialog::answerBox(&window.form, QStringLiteral("Cancel"));
        QVERIFY(!window.form.close());
        QCOMPARE(*asked, QStringLiteral("1 edited name is not applied yet."));

        // One Ctrl+Z takes back one removal. The row with the copied line removed two lines, so
        // the part below fits the other row alone.
        if (copyFirst)
            return;
        // The removed line put back with Ctrl+Z, the reload goes ahead and
        // the typed line stays beside p1.txt.
        QTest::keyClick(window.sheet(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.lineBeside(QStringLiteral("p1.txt")), QStringLiteral("beach"));
        hideExtension->trigger();
        QVERIFY(!hideExtension->isChecked());
        // The switch now goes through and rewrites both kinds of line: the edit beach becomes
        // beach.txt, and the untouched p0 becomes p0.txt.
        QCOMPARE(window.lineBeside(QStringLiteral("p1.txt")), QStringLiteral("beach.txt"));
        QCOMPARE(window.lineBeside(QStringLiteral("p0.txt")), QStringLiteral("p0.txt"));
    }

    // Refresh drops the edits; one undo right after brings them back beside
    // the same entries.
    void refreshCanBeUndone()
    {
        FolderFixture folder;
        folder.makeFile(QByteArray("a.txt"));
        folder.makeFile(QByteArray("b.txt"));
        Window window(folder.path());
        window.typeLine(QStringLiteral("b.txt"), QStringLiteral("bee"));
        window.refresh();
        QCOMPARE(window.lines(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        // The refreshed sheet has to count as unmodified and yet keep a step to undo. Filling a Qt
        // text document by setPlainText clears its undo history, so that way of refreshing would
        // break the Ctrl+Z below.
        QVERIFY(!window.sheet()->document()->isModified());
        QTest::keyClick(window.sheet(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.lines(), QStringList({QStringLiteral("a"), QStringLiteral("bee")}));
        // Renaming shows that the undone Refresh restored a working edit, and not just the text on
        // the sheet.
        window.click("btnRename");
        QCOMPARE(folder.names(), QStringList({QStringLiteral("a.txt"), QStringLiteral("bee.txt")}));
    }

    // A typed name stays with the file it was typed for: a newcomer that
    // another program made under the same name, and that got the deleted
    // file's inode number, does not take it over, and the status says so.
    // Among many kept edits, which are looked at in parts on other threads,
    // the very edit of the newcomer's name goes, and only it.
    void newcomerWithReusedNumberLetsEditGo_data()
    {
        QTest::addColumn<int>("others");
        QTest::newRow("one kept edit") << 0;
        QTest::newRow("among 1,200 kept edits") << 1200;
    }

    void newcomerWithReusedNumberLetsEditGo()
    {
        QFETCH(int, others);
        FolderFixture folder;
        folder.makeFile(QByteArray("a.txt"), "listed");
        folder.makeFile(QByteArray("b.txt"), "b");
        const QStringList many = numbered(others, QStringLiteral("m%1.txt"), 4);
        QVERIFY(folder.makeEntries(many));
        Window window(folder.path());
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        const int row = window.rowOf(QStringLiteral("a.txt"));
        // Telling the two files apart rests on birth times, since their names and inode numbers
        // are the same. Where the file system gives none, the case cannot be tested and is
        // skipped.
        if (window.list()->folder()->entryAt(row)->identity().listedNs == 0)
            QSKIP("The test folder's file system gives no birth times from this clock (ext4, xfs, btrfs, tmpfs do)");
        if (others > 0) {
            // The whole sheet is set in one go, which spares typing 1,200 lines one by one. It has
            // to come before the edit of a.txt, because the copied lines still hold its old text
            // and would overwrite that edit.
            QStringList lines = window.lines();
            for (const QString &name : many)
                lines[window.rowOf(name)] = QStringLiteral("x") + name.chopped(4);
            window.type(lines);
        }
        window.typeLine(QStringLiteral("a.txt"), QStringLiteral("a-renamed"));
        // Noted while the file still exists. After the deletion, this is what shows whether the
        // new file really got the same number.
        const std::uint64_t number = window.list()->folder()->entryAt(row)->inode();
        // Later than the file system's clock tick of the reading, which
        // is as far as birth times tell.
        QTest::qWait(50);
        QVERIFY(QDir(folder.path()).remove(QStringLiteral("a.txt")));
        folder.makeFile(QByteArray("a.txt"), "SOMETHING ELSE");
        struct stat newcomer
        {
        };
        // lstat reads the entry itself without following a link. If the number differs the test is
        // skipped, because a plain difference in inode numbers would let the edit go and the
        // harder case would not be reached.
        QCOMPARE(::lstat((folder.rawPath() + "/a.txt").constData(), &newcomer), 0);
        if (newcomer.st_ino != number)
            QSKIP("The newcomer got another inode number here: no number was reused");

        window.click("btnHidden");
        QCOMPARE(window.lineBeside(QStringLiteral("a.txt")), QStringLiteral("a"));
        // The count must be 1 even among 1,200 other edits, and the loop below checks that each of
        // those is still beside its own entry.
        QVERIFY2(window.status().startsWith(QStringLiteral("1 typed name was let go")), qPrintable(window.status()));
        for (const QString &name : many)
            QCOMPARE(window.lineBeside(name), QStringLiteral("x") + name.chopped(4));
        window.click("btnRename");
        QStringList renamed{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
        for (const QString &name : many)
            renamed.append(QStringLiteral("x") + name);
        renamed.sort();
        QCOMPARE(folder.names(), renamed);
        // The newcomer keeps its name and its content, so the name typed for the deleted file was
        // not given to it.
        QCOMPARE(folder.content(QStringLiteral("a.txt")), QByteArray("SOMETHING ELSE"));
    }

    // Undo gives an item back the very bytes of its name, a leading U+FEFF
    // included, not the name without it.
    void undoKeepsLeadingByteOrderMark()
    {
        FolderFixture folder;
        // The three bytes are U+FEFF in UTF-8, which a decoder may take for a byte order mark and
        // drop. The escape ends before the n because n is no hex digit; a name starting with a to
        // f would need the literal split.
        const QByteArray marked("\xef\xbb\xbfnotes.txt");
        folder.makeFile(marked, "notes");
        // This file already has the name without the mark. An undo that lost the mark would run
        // into it, and the two contents tell the files apart.
        folder.makeFile(QByteArray("notes.txt"), "other");
        Window window(folder.path());
        window.typeLine(QChar(0xfeff) + QStringLiteral("notes.txt"), QStringLiteral("memo"));
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        window.click("btnUndoRename");
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed Back"));
        // Compared as bytes, since turning the names into text could drop the mark and hide the
        // very difference under test.
        const std::vector<QByteArray> names = folder.rawNames();
        QCOMPARE(names.size(), std::size_t(2));
        QVERIFY(std::find(names.cbegin(), names.cend(), marked) != names.cend());
        QCOMPARE(folder.content(QChar(0xfeff) + QStringLiteral("notes.txt")), QByteArray("notes"));
        QCOMPARE(folder.content(QStringLiteral("notes.txt")), QByteArray("other"));
    }

    // Undo renames in the folder the pass renamed in, known by the handle
    // the pass used, not in whatever stands at its path by now: a folder put
    // in its place (with the same names, as a copy has) is never renamed in,
    // and the status line says where the files were renamed back, or why
    // they could not be.
    void undoAfterFolderMoved_data()
    {
        // Says at which point the folder is moved, deleted or replaced. newcomer adds a new folder
        // at the old path, which is given files named as after the pass.
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("newcomer");
        QTest::newRow("moved before the pass, a copy in its place") << "before" << true;
        QTest::newRow("moved after the pass, a copy in its place") << "after" << true;
        QTest::newRow("moved after the pass, nothing in its place") << "after" << false;
        QTest::newRow("deleted after the pass") << "deleted" << false;
        QTest::newRow("replaced while another folder was shown") << "away" << true;
    }

    void undoAfterFolderMoved()
    {
        QFETCH(QString, when);
        QFETCH(bool, newcomer);
        FolderFixture outer;
        outer.makeFolder(QStringLiteral("photos"));
        const QString photos = outer.path() + QStringLiteral("/photos");
        const QString moved = outer.path() + QStringLiteral("/photos.moved");
        for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("b.txt")}) {
            QFile file(photos + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The content is the file's own first name, while files in the newcomer say copy. That
            // is how the end of the test knows the originals from the copies, whatever they are
            // called by then.
            file.write(name.toUtf8());
        }
        Window window(photos);
        window.typeLine(QStringLiteral("a.txt"), QStringLiteral("x"));
        window.typeLine(QStringLiteral("b.txt"), QStringLiteral("y"));
        const auto moveAway = [&] {
            QVERIFY(QDir(outer.path()).rename(QStringLiteral("photos"), QStringLiteral("photos.moved")));
            if (newcomer)
                outer.makeFolder(QStringLiteral("photos"));
        };
        // Moved before the pass, the files must still be found: the window goes on working in the
        // folder it opened, so the status reports 2 renamed although the path now leads to an
        // empty folder.
        if (when == u"before")
            moveAway();
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("2 Files Renamed"));
        FolderFixture elsewhere;
        if (when == u"away")
            window.form.browseTo(elsewhere.path());
        if (when == u"after" || when == u"away")
            moveAway();
        if (when == u"deleted")
            QVERIFY(QDir(photos).removeRecursively());
        const QStringList renamed{QStringLiteral("x.txt"), QStringLiteral("y.txt")};
        if (newcomer) {
            for (const QString &name : renamed) {
                QFile file(photos + u'/' + name);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("copy");
            }
        }

        // The window left the folder and comes back by its path, which now leads to the newcomer.
        // Undo must refuse, and both folders keep x.txt and y.txt.
        if (when == u"away") {
            window.form.browseTo(photos);
            window.click("btnUndoRename");
            QCOMPARE(window.status(),
                     QStringLiteral("No Files Renamed Back: the folder at this place is no longer "
                                    "the one they were renamed in (it was moved or replaced since)"));
            QCOMPARE(QDir(photos).entryList(QDir::Files), renamed);
            QCOMPARE(QDir(moved).entryList(QDir::Files), renamed);
            return;
        }
        window.click("btnUndoRename");
        if (when == u"deleted") {
            QCOMPARE(window.status(),
                     QStringLiteral("No Files Renamed Back: the folder they were renamed in has "
                                    "been deleted since the rename"));
            return;
        }
        // The status gives the path with links resolved, so the expected one is made canonical
        // too. A temporary folder reached through a link would otherwise fail the comparison.
        QCOMPARE(window.status(),
                 QStringLiteral("2 Files Renamed Back in %1: the folder was moved there since the "
                                "rename")
                     .arg(QFileInfo(moved).canonicalFilePath()));
        QCOMPARE(QDir(moved).entryList(QDir::Files), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        QFile original(moved + QStringLiteral("/a.txt"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), QByteArray("a.txt"));
        // The copies have just the names that undo looks for, so their still being there shows
        // that it did not go by path.
        if (newcomer)
            QCOMPARE(QDir(photos).entryList(QDir::Files), renamed);
    }

    // Two passes undone in turn, newest rename first: a chain (a to z, then
    // b to a) comes back whole, while a name taken outside and an item
    // replaced outside since the pass are left alone and told. A line typed
    // since stays with its file. Passes outlast a visit to another folder.
    void undoRename()
    {
        FolderFixture folder;
        for (const char *name : {"a", "b", "c", "d"})
            folder.makeFile(QByteArray(name), name);
        Window window(folder.path());
        window.form.show();
        // The undo shortcut further down is sent as a key press to the window, and shortcuts need
        // the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        auto *undo = window.find<QToolButton>("btnUndoRename");
        QVERIFY(!undo->isEnabled());

        // Lines go to a, b, c, d in order: a to z, b to a, c to x, d to y. The name a has to be
        // freed by the first rename before b can take it, which is the chain that undo must take
        // apart backwards.
        window.sheet()->replaceLines(
            {QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y")});
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("4 Files Renamed"));
        window.typeLine(QStringLiteral("x"), QStringLiteral("w"));
        window.click("btnRename");
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed"));
        // The button speaks of the newest pass, the 1 file from x to w, and not of the 4 before
        // it.
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo renaming 1 file  (Ctrl+Alt+Z)"));
        // Each folder keeps its own passes.
        FolderFixture elsewhere;
        window.form.browseTo(elsewhere.path());
        QVERIFY(!undo->isEnabled());
        window.form.browseTo(folder.path());
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo renaming 1 file  (Ctrl+Alt+Z)"));

        // This takes the old name of the file now called w. Its first undo, back to x, is still
        // free; the second, from x to c, must fail rather than overwrite the outside file.
        folder.makeFile(QByteArray("c"), "outside");
        folder.makeFile(QByteArray("y.new"), "outside y");
        // Renaming a new file over y puts a different item under the same name. Writing into y
        // would have kept the item itself and changed nothing but its content.
        QCOMPARE(std::rename((folder.rawPath() + "/y.new").constData(), (folder.rawPath() + "/y").constData()), 0);

        QTest::keyClick(&window.form, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(window.status(), QStringLiteral("1 Files Renamed Back"));
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo renaming 4 files  (Ctrl+Alt+Z)"));
        window.typeLine(QStringLiteral("z"), QStringLiteral("zed"));
        window.click("btnUndoRename");
        // Newest first, y is refused because it was replaced and x because c is taken; then a goes
        // back to b, and z to a. So 2 succeed, 2 fail, and y is named first.
        QVERIFY(window.status().startsWith(QStringLiteral("2 Files Renamed Back · 2 failed (y: ")));
        // The pass is used up even though two of its files stayed behind, so there is nothing left
        // to undo.
        QVERIFY(!undo->isEnabled());

        QCOMPARE(folder.names(),
                 QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("x"),
                              QStringLiteral("y")}));
        QCOMPARE(folder.content(QStringLiteral("a")), QByteArray("a"));
        QCOMPARE(folder.content(QStringLiteral("b")), QByteArray("b"));
        QCOMPARE(folder.content(QStringLiteral("c")), QByteArray("outside"));
        // x holds what was in c at the start: it came back from w and then stayed, while c keeps
        // the outside content.
        QCOMPARE(folder.content(QStringLiteral("x")), QByteArray("c"));
        QCOMPARE(folder.content(QStringLiteral("y")), QByteArray("outside y"));
        // zed was typed beside z, and undo turned that file back into a. The line follows the file
        // to the first row, still as an edit that has not been applied.
        QCOMPARE(window.lines(),
                 QStringList({QStringLiteral("zed"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("x"),
                              QStringLiteral("y")}));
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestKeepEdits)
#include "tst_keepedits.moc"
