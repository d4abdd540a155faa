/*
 * Builds and runs a dialog with two parallel line lists and a choice of letter case, whose state
 * lives in the widgets themselves from one showing to the next. Key presses in either list go
 * through eventFilter first, which ends the current line through FinishListLine where needed and
 * turns Esc into AcceptSettings, the same path OK takes. That path pads the second list before
 * done() ends the showing, so the lists are ready to read once the dialog has returned. AddedWord
 * has to be called before a showing, because FormShow reads its flag to choose which list gets the
 * focus.
 */
#include "ui/Unit2.h"

#include "core/CaseMode.h"
#include "core/RuleList.h"
#include "ui/EditorText.h"
#include "ui/SheetEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *makeList(QWidget *parent, const char *name)
{
    auto *list = new QPlainTextEdit(parent);
    list->setObjectName(QLatin1String(name));
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the list (after ending its last line), as in the rest of the dialog.
    list->setTabChangesFocus(true);
    // The inactive selection colours are copied from the active ones, so selected text looks the
    // same after the focus has gone elsewhere.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    return list;
}

QRadioButton *makeRadio(QWidget *parent, const char *name, const QString &caption, int tag)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("tag", tag);
    return button;
}

// NoFocus leaves the caret in the list being edited when the button is clicked, and with
// autoDefault off QDialog finds no button to press on Enter.
QPushButton *makeFlatButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Settings - Auto Replace"));
    // A title but no buttons on it: the dialog closes through OK only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    REReplace = makeList(this, "REReplace");
    REWith = makeList(this, "REWith");
    auto *replaceLabel = new QLabel(QStringLiteral("Auto Replace .."), this);
    replaceLabel->setBuddy(REReplace);
    auto *withLabel = new QLabel(QStringLiteral("With .."), this);
    withLabel->setBuddy(REWith);

    auto *caseGroup = new QGroupBox(QStringLiteral("Auto Change Case"), this);
    caseGroup->setObjectName(QStringLiteral("grpCase"));
    rb4 = makeRadio(caseGroup, "rb4", QStringLiteral("Capitalized Case"), 4);
    rb3 = makeRadio(caseGroup, "rb3", QStringLiteral("Sentence case"), 3);
    rb2 = makeRadio(caseGroup, "rb2", QStringLiteral("UPPERCASE"), 2);
    rb1 = makeRadio(caseGroup, "rb1", QStringLiteral("lowercase"), 1);
    rb0 = makeRadio(caseGroup, "rb0", QStringLiteral("None"), 0);
    chkExt = new QCheckBox(QStringLiteral("Ignore Extension"), caseGroup);
    chkExt->setObjectName(QStringLiteral("chkExt"));
    auto *radios = new QButtonGroup(this);
    auto *caseColumn = new QVBoxLayout(caseGroup);
    for (QRadioButton *button : {rb4, rb3, rb2, rb1, rb0}) {
        radios->addButton(button);
        caseColumn->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            if (checked)
                rb4Click(button);
        });
    }
    caseColumn->addSpacing(8);
    caseColumn->addWidget(chkExt);
    caseColumn->addStretch(1);
    // Comes after the connections, so this first check also passes through rb4Click.
    rb0->setChecked(true);

    btnClear = makeFlatButton(this, "btnClear", QStringLiteral("Clear All"));
    btnOK = makeFlatButton(this, "btnOK", QStringLiteral("OK"));
    connect(btnClear, &QPushButton::clicked, this, &TForm2::btnClearClick);
    connect(btnOK, &QPushButton::clicked, this, &TForm2::btnOKClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClear);
    buttons->addWidget(btnOK);

    auto *grid = new QGridLayout(this);
    grid->addWidget(replaceLabel, 0, 0);
    grid->addWidget(withLabel, 0, 1);
    // Both lists span rows 1 and 2, running beside the case group and the buttons below it.
    grid->addWidget(REReplace, 1, 0, 2, 1);
    grid->addWidget(REWith, 1, 1, 2, 1);
    grid->addWidget(caseGroup, 1, 2);
    grid->addLayout(buttons, 2, 2, Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    setFixedSize(600, 340);

    for (QPlainTextEdit *list : {REReplace, REWith})
        list->installEventFilter(this);
    FormCreate();
}

void TForm2::FormCreate()
{
    WordAdded = false;
}

// The value lasts until the next call; showing the dialog does not clear it, so pass false before
// a showing without a new word.
void TForm2::AddedWord(bool Value)
{
    WordAdded = Value;
}

QString TForm2::ReplaceListText() const
{
    return EditorText(REReplace);
}

QString TForm2::WithListText() const
{
    return EditorText(REWith);
}

void TForm2::AppendReplaceLine(const QString &text)
{
    AppendEditorText(REReplace, ListAppendPiece(EditorText(REReplace), text));
}

// rb0 needs no test: the button group is exclusive and starts with rb0 checked, so four unchecked
// radios mean "None".
int TForm2::AutoCaseMode() const
{
    if (rb1->isChecked())
        return cmLower;
    if (rb2->isChecked())
        return cmUpper;
    if (rb3->isChecked())
        return cmSentence;
    if (rb4->isChecked())
        return cmCapitalized;
    return cmNone;
}

bool TForm2::IgnoreExtension() const
{
    return chkExt->isChecked();
}

// Bypasses AcceptSettings, so the With list is not padded, yet whatever was typed stays in the
// widgets for the next showing.
void TForm2::reject()
{
    // Closed by other means than OK (the window manager): Cancel.
    done(Cancel);
}

// Centres on each show: at 600 x 340 the rect's centre is (299, 169), so an available area of 1920
// x 1040 at the origin, centred on (959, 519), puts the window at (660, 350). Without a primary
// screen the position is left alone.
void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TForm2::FormShow()
{
    (WordAdded ? REWith : REReplace)->setFocus();
    // Tab reaches the two lists only.
    for (QWidget *control : std::initializer_list<QWidget *>{rb0, rb1, rb2, rb3, rb4, chkExt})
        control->setFocusPolicy(Qt::ClickFocus);
}

// Puts the radio just checked back to click focus, so that Tab and FinishListLine keep moving
// between the two lists.
void TForm2::rb4Click(QRadioButton *button)
{
    button->setFocusPolicy(Qt::ClickFocus);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // There is no Cancel: Esc outside the lists does nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepting without calling the base class matters: QDialog would answer Esc with
        // reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QPlainTextEdit *>(watched);
    if (event->type() != QEvent::KeyPress || (list != REReplace && list != REWith))
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shift is deliberately not excluded, since Shift+Tab arrives as Backtab with Shift held.
    // Ctrl+Tab and Alt+Tab fall through to the list unchanged.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        CMDialogKey(list);
        return false; // the focus then moves on as usual
    }
    return REReplaceKeyPress(list, key->key());
}

// Serves both lists despite its name. True swallows the key, so Enter never splits a line at the
// caret; false lets the list handle it.
bool TForm2::REReplaceKeyPress(QPlainTextEdit *list, int key)
{
    if (key == Qt::Key_Escape) {
        AcceptSettings();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        FinishListLine(list, true);
        return true;
    }
    return false;
}

void TForm2::CMDialogKey(QPlainTextEdit *list)
{
    FinishListLine(list, false);
}

void TForm2::FinishListLine(QPlainTextEdit *List, bool MoveFocus)
{
    // With a selection, the line where it starts counts, whichever way it was dragged. Block
    // numbers are zero-based, so the third line gives 2.
    const int caretLine = List->document()->findBlock(List->textCursor().selectionStart()).blockNumber();
    if (FinishesListLine(SheetLineCount(List), caretLine))
        AppendEditorText(List, ListAppendPiece(EditorText(List), {}));
    // Steps backwards in the Tab order; as that holds just the two lists, it wraps round and
    // reaches the other list from either one.
    if (MoveFocus)
        focusNextPrevChild(false);
}

// Shared by OK and by Esc in a list. The padding must go in before done(), which ends the showing
// and hands control back to the caller.
void TForm2::AcceptSettings()
{
    const QString padding = WithListPadding(EditorText(REReplace), EditorText(REWith));
    if (!padding.isEmpty())
        AppendEditorText(REWith, padding);
    done(OK);
}

void TForm2::btnOKClick()
{
    AcceptSettings();
}

// Takes effect at once and leaves the dialog open. QPlainTextEdit::clear() also drops the undo
// history, so the lists cannot be brought back with undo.
void TForm2::btnClearClick()
{
    REReplace->clear();
    REWith->clear();
    rb0->setChecked(true);
    chkExt->setChecked(false);
}
