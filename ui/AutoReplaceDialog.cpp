/*
 * Edits the auto replace rules as two lists side by side, where a line on the left is paired with
 * the same line on the right, along with a case choice and an extension option. Key presses in the
 * lists pass through an event filter that finishes the current line and moves between the lists or
 * accepts the dialog. The same state can be gathered into a named rule set, stored, and loaded
 * back. The find options belong to the separate find and replace dialog; this one reads them,
 * shows them and sets them when a rule set is loaded. Each showing rereads the stored names and
 * the options before it sets the focus.
 */
#include "ui/AutoReplaceDialog.h"

#include "core/CaseMode.h"
#include "core/RuleList.h"
#include "ui/ErrorBox.h"
#include "ui/FindReplaceDialog.h"
#include "ui/LineTextEdit.h"
#include "ui/WindowPlacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// The inactive selection colours are made equal to the active ones, so selected text in one list
// looks the same while the focus is in the other.
LineTextEdit *makeList(QWidget *parent, const char *name)
{
    auto *list = new LineTextEdit(parent);
    list->setObjectName(QLatin1String(name));
    list->setLineWrapMode(LineTextEdit::NoWrap);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the list (after ending its last line), as in the rest of the dialog.
    list->setTabChangesFocus(true);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    return list;
}

// The tag is the number of the case mode the button stands for. loadRuleSet finds the button by
// comparing it with the mode's value, so the tags have to follow the CaseMode enumeration.
QRadioButton *makeRadio(QWidget *parent, const char *name, const QString &caption, int tag)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("tag", tag);
    return button;
}

QPushButton *makeFlatButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    // Out of the Tab chain: rules are typed with Tab between the two lists,
    // and a key meant for a list must never land on a button (Enter on
    // "Clear All" would drop every rule). Esc in a list closes as OK.
    button->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in the rule
    // set's name would then press one of them.
    button->setAutoDefault(false);
    return button;
}

// The find options as the settings show them.
QString findOptionsText(const FindOptions &options)
{
    // Match case and regular expression together give "Find options: Match case, Regular
    // expression". With no option set the text says none, so the label is never empty.
    QStringList names;
    if (options.matchCase)
        names << AutoReplaceDialog::tr("Match case");
    if (options.wholeWord)
        names << AutoReplaceDialog::tr("Whole word");
    if (options.regex)
        names << AutoReplaceDialog::tr("Regular expression");
    return names.isEmpty() ? AutoReplaceDialog::tr("Find options: none")
                           : AutoReplaceDialog::tr("Find options: %1").arg(names.join(QStringLiteral(", ")));
}

} // namespace

// Builds the whole dialog once; what can change between showings is filled in by showEvent. An
// empty file name means the user's own rule set file, and another one can be passed to work on a
// different file.
AutoReplaceDialog::AutoReplaceDialog(QWidget *parent, const QString &ruleSetFile)
    : QDialog(parent)
    , m_ruleSets(ruleSetFile.isEmpty() ? RuleSetStore::userFile() : ruleSetFile)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Settings - Auto Replace"));
    // A title but no buttons on it: the dialog closes through OK only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_replaceList = makeList(this, "REReplace");
    m_withList = makeList(this, "REWith");
    auto *replaceLabel = new QLabel(tr("Auto Replace .."), this);
    replaceLabel->setBuddy(m_replaceList);
    auto *withLabel = new QLabel(tr("With .."), this);
    withLabel->setBuddy(m_withList);

    auto *caseGroup = new QGroupBox(tr("Auto Change Case"), this);
    caseGroup->setObjectName(QStringLiteral("grpCase"));
    m_capitalizedButton = makeRadio(caseGroup, "rb4", tr("Capitalized Case"), 4);
    m_sentenceButton = makeRadio(caseGroup, "rb3", tr("Sentence case"), 3);
    m_upperButton = makeRadio(caseGroup, "rb2", tr("UPPERCASE"), 2);
    m_lowerButton = makeRadio(caseGroup, "rb1", tr("lowercase"), 1);
    m_noCaseButton = makeRadio(caseGroup, "rb0", tr("None"), 0);
    m_ignoreExtensionBox = new QCheckBox(tr("Ignore Extension"), caseGroup);
    m_ignoreExtensionBox->setObjectName(QStringLiteral("chkExt"));
    // The group is exclusive, so checking one button unchecks the one before. The other methods
    // rely on this and never uncheck a button themselves.
    auto *radios = new QButtonGroup(this);
    auto *caseColumn = new QVBoxLayout(caseGroup);
    for (QRadioButton *button : {m_capitalizedButton, m_sentenceButton, m_upperButton, m_lowerButton, m_noCaseButton}) {
        radios->addButton(button);
        caseColumn->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            if (checked)
                onCaseButtonChecked(button);
        });
    }
    caseColumn->addSpacing(8);
    caseColumn->addWidget(m_ignoreExtensionBox);
    caseColumn->addStretch(1);
    // Done after the buttons are connected, so this first choice already passes through
    // onCaseButtonChecked like any later one.
    m_noCaseButton->setChecked(true);

    m_clearButton = makeFlatButton(this, "btnClear", tr("Clear All"));
    m_okButton = makeFlatButton(this, "btnOK", tr("OK"));
    connect(m_clearButton, &QPushButton::clicked, this, &AutoReplaceDialog::clearAll);
    connect(m_okButton, &QPushButton::clicked, this, &AutoReplaceDialog::onOkClicked);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_clearButton);
    buttons->addWidget(m_okButton);

    // The rule sets: out of the Tab chain as the buttons are, so that Tab
    // still goes between the two lists alone; the name is typed after a click.
    m_ruleSetBox = new QComboBox(this);
    m_ruleSetBox->setObjectName(QStringLiteral("cmbPreset"));
    m_ruleSetBox->setEditable(true);
    // Return in the box must not add the typed text as an entry. The entries are the saved names
    // and nothing else, and updateRuleSetButtons decides by them whether there is a set to delete.
    m_ruleSetBox->setInsertPolicy(QComboBox::NoInsert);
    m_ruleSetBox->setFocusPolicy(Qt::ClickFocus);
    m_ruleSetBox->lineEdit()->setPlaceholderText(tr("Name of a rule set"));
    m_ruleSetBox->setAccessibleName(tr("Rule set"));
    m_ruleSetBox->lineEdit()->setAccessibleName(tr("Rule set"));
    m_ruleSetBox->setToolTip(tr("Choose a saved rule set to load it, or type a name and press Save"));
    m_saveRuleSetButton = makeFlatButton(this, "btnSavePreset", tr("Save"));
    m_saveRuleSetButton->setAccessibleDescription(
        tr("Saves both lists, the case, Ignore Extension and the find options under the name"));
    m_deleteRuleSetButton = makeFlatButton(this, "btnDeletePreset", tr("Delete"));
    m_deleteRuleSetButton->setAccessibleDescription(tr("Deletes the saved rule set of that name"));
    auto *ruleSetLabel = new QLabel(tr("Rule set:"), this);
    ruleSetLabel->setBuddy(m_ruleSetBox);
    auto *ruleSetRow = new QHBoxLayout;
    ruleSetRow->addWidget(ruleSetLabel);
    ruleSetRow->addWidget(m_ruleSetBox, 1);
    ruleSetRow->addWidget(m_saveRuleSetButton);
    ruleSetRow->addWidget(m_deleteRuleSetButton);
    // activated comes from a choice by the user and not from setCurrentIndex. saveRuleSet can
    // therefore select the saved name without loading the set again over the lists.
    connect(m_ruleSetBox, &QComboBox::activated, this, &AutoReplaceDialog::onRuleSetChosen);
    connect(m_ruleSetBox, &QComboBox::editTextChanged, this, &AutoReplaceDialog::updateRuleSetButtons);
    connect(m_saveRuleSetButton, &QPushButton::clicked, this, &AutoReplaceDialog::saveRuleSet);
    connect(m_deleteRuleSetButton, &QPushButton::clicked, this, &AutoReplaceDialog::deleteRuleSet);

    // The find options the rules run with, which a saved set keeps too.
    m_findOptionsLabel = new QLabel(caseGroup);
    // The label joins the case column after its stretch, so it sits at the bottom of the group,
    // away from the choices.
    m_findOptionsLabel->setObjectName(QStringLiteral("lblFindOptions"));
    m_findOptionsLabel->setWordWrap(true);
    m_findOptionsLabel->setToolTip(tr("The rules run with these options of find and replace"));
    caseColumn->addWidget(m_findOptionsLabel);

    // How a rule goes in, said where the lists are: Return moves between them.
    auto *howTo = new QLabel(tr("One rule a line: the text to look for on the left, what replaces it on the same "
                                "line on the right. Return goes to the other list; Tab too."),
                             this);
    howTo->setObjectName(QStringLiteral("lblHowToEnter"));
    howTo->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->addLayout(ruleSetRow, 0, 0, 1, 3);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(withLabel, 1, 1);
    // The lists cover rows 2 and 3, while the case group takes row 2 alone. That leaves the lower
    // right corner for the buttons, which span rows 3 and 4 next to the hint.
    grid->addWidget(m_replaceList, 2, 0, 2, 1);
    grid->addWidget(m_withList, 2, 1, 2, 1);
    grid->addWidget(caseGroup, 2, 2);
    grid->addWidget(howTo, 4, 0, 1, 2);
    grid->addLayout(buttons, 3, 2, 2, 1, Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    setFixedSize(620, 400);

    for (LineTextEdit *list : {m_replaceList, m_withList})
        list->installEventFilter(this);
    setTabOrder(m_replaceList, m_withList);

    m_replaceList->setAccessibleName(tr("Auto Replace"));
    m_replaceList->setAccessibleDescription(tr("One text to look for per line"));
    m_withList->setAccessibleName(tr("With"));
    m_withList->setAccessibleDescription(tr("The replacement of the text on the same line of Auto Replace"));
    caseGroup->setAccessibleName(caseGroup->title());
    m_clearButton->setAccessibleDescription(tr("Empties both lists and sets the case to None"));
    m_okButton->setAccessibleDescription(tr("Keeps the settings and turns auto replace on"));
}

// The other dialog may be absent: rule sets then carry default find options, and loading one sets
// none. Every use in this class checks for that first.
void AutoReplaceDialog::setFindReplaceDialog(FindReplaceDialog *dialog)
{
    m_findReplaceDialog = dialog;
}

// Takes effect at the next showing, when the focus goes to the With list instead of the first one,
// so it has to be set before the dialog is shown.
void AutoReplaceDialog::setWordAdded(bool added)
{
    m_wordAdded = added;
}

QString AutoReplaceDialog::replaceListText() const
{
    return m_replaceList->crlfText();
}

QString AutoReplaceDialog::withListText() const
{
    return m_withList->crlfText();
}

void AutoReplaceDialog::appendReplaceLine(const QString &text)
{
    // The piece to append is worked out from the text already in the list as well as the new text,
    // so the list is read first and changed afterwards.
    m_replaceList->appendCrlfText(listAppendPiece(m_replaceList->crlfText(), text));
}

CaseMode AutoReplaceDialog::autoCaseMode() const
{
    if (m_lowerButton->isChecked())
        return CaseMode::Lower;
    if (m_upperButton->isChecked())
        return CaseMode::Upper;
    if (m_sentenceButton->isChecked())
        return CaseMode::Sentence;
    if (m_capitalizedButton->isChecked())
        return CaseMode::Capitalized;
    // Covers the None button and also the case that no button is checked.
    return CaseMode::None;
}

bool AutoReplaceDialog::ignoreExtension() const
{
    return m_ignoreExtensionBox->isChecked();
}

// Takes a copy of what the dialog shows now, saved or not. Without a find and replace dialog the
// find options keep the values a new RuleSet has.
RuleSet AutoReplaceDialog::ruleSet() const
{
    RuleSet set;
    set.replaceList = m_replaceList->crlfText();
    set.withList = m_withList->crlfText();
    set.caseMode = autoCaseMode();
    set.ignoreExtension = ignoreExtension();
    if (m_findReplaceDialog)
        set.find = m_findReplaceDialog->options().find;
    return set;
}

void AutoReplaceDialog::loadRuleSet(const RuleSet &set)
{
    m_replaceList->replaceCrlfText(set.replaceList);
    m_withList->replaceCrlfText(set.withList);
    for (QRadioButton *button : {m_noCaseButton, m_lowerButton, m_upperButton, m_sentenceButton, m_capitalizedButton}) {
        // A mode with the value 3 checks the button tagged 3, Sentence case. A value that matches
        // no tag checks nothing, and the choice made before stays.
        if (button->property("tag").toInt() == int(set.caseMode))
            button->setChecked(true);
    }
    m_ignoreExtensionBox->setChecked(set.ignoreExtension);
    if (m_findReplaceDialog)
        m_findReplaceDialog->setFindOptions(set.find);
    // Comes after the options are handed over, because the label reads them back from the find and
    // replace dialog.
    showFindOptions();
}

void AutoReplaceDialog::refreshRuleSets()
{
    const QString typed = m_ruleSetBox->currentText();
    // Refilling an editable box changes its text several times. Signals are blocked so that these
    // passing states reach nobody, which is why the buttons are updated by a direct call at the
    // end.
    const QSignalBlocker quiet(m_ruleSetBox);
    m_ruleSetBox->clear();
    m_ruleSetBox->addItems(m_ruleSets.names());
    // Filling an empty box selects its first entry, which would show a set the user never chose.
    // The selection is dropped and the text typed before is put back.
    m_ruleSetBox->setCurrentIndex(-1);
    m_ruleSetBox->setEditText(typed);
    updateRuleSetButtons();
}

void AutoReplaceDialog::updateRuleSetButtons()
{
    const QString name = ruleSetName(m_ruleSetBox->currentText());
    m_saveRuleSetButton->setEnabled(!name.isEmpty());
    // Delete needs an exact match with a saved name, while Save needs just a name that isn't
    // empty. Typing a new name therefore enables Save and leaves Delete off.
    m_deleteRuleSetButton->setEnabled(m_ruleSetBox->findText(name, Qt::MatchExactly) >= 0);
}

void AutoReplaceDialog::showFindOptions()
{
    m_findOptionsLabel->setText(
        findOptionsText(m_findReplaceDialog ? m_findReplaceDialog->options().find : FindOptions()));
}

void AutoReplaceDialog::onRuleSetChosen(int index)
{
    if (index < 0)
        return;
    const QString name = m_ruleSetBox->itemText(index);
    // The set is looked up when it is chosen, not when the box was filled, so the name in the box
    // may no longer exist. In that case the lists keep their contents.
    const std::optional<RuleSet> set = m_ruleSets.find(name);
    if (!set) {
        // Deleted from another window since the list was read.
        refreshRuleSets();
        showErrorBox(this, tr("There is no rule set \"%1\" any more").arg(name));
        return;
    }
    loadRuleSet(*set);
    m_ruleSetBox->setEditText(name);
}

void AutoReplaceDialog::saveRuleSet()
{
    const QString name = ruleSetName(m_ruleSetBox->currentText());
    if (name.isEmpty())
        return;
    // On an error the method stops before the box is refilled, so the typed name and the lists
    // stay for another try.
    if (const std::optional<QString> error = m_ruleSets.save(name, ruleSet())) {
        showErrorBox(this, *error);
        return;
    }
    refreshRuleSets();
    // The refill leaves nothing selected. The saved name is selected by its text because its place
    // among the names isn't known beforehand.
    m_ruleSetBox->setCurrentIndex(m_ruleSetBox->findText(name, Qt::MatchExactly));
    updateRuleSetButtons();
}

void AutoReplaceDialog::deleteRuleSet()
{
    const QString name = ruleSetName(m_ruleSetBox->currentText());
    if (const std::optional<QString> error = m_ruleSets.remove(name)) {
        showErrorBox(this, *error);
        return;
    }
    // The dialog keeps what the set held: Save brings it back.
    refreshRuleSets();
    // refreshRuleSets puts the typed text back, here the name just deleted, so the box can be
    // emptied only after it.
    m_ruleSetBox->setEditText(QString());
    updateRuleSetButtons();
}

// Unlike acceptSettings, this doesn't pad the With list. The result code tells the caller that the
// lists were not confirmed; their contents are left as they are.
void AutoReplaceDialog::reject()
{
    // Closed by other means than OK (the window manager): Cancel.
    done(QDialog::Rejected);
}

// Runs at every showing, not once. Rule sets may have been saved elsewhere and the find options
// changed since the last time, so both are read again before the focus is set.
void AutoReplaceDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    refreshRuleSets();
    showFindOptions();
    focusFirstList();
}

void AutoReplaceDialog::focusFirstList()
{
    (m_wordAdded ? m_withList : m_replaceList)->setFocus();
    // Of the dialog's controls Tab and Shift+Tab reach the two lists alone;
    // the case choices and the buttons are clicked.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_noCaseButton, m_lowerButton, m_upperButton, m_sentenceButton, m_capitalizedButton, m_ignoreExtensionBox})
        control->setFocusPolicy(Qt::ClickFocus);
}

// An exclusive group gives Tab focus to the button it checks. Without this reset, choosing a case
// would put that button into the Tab chain between the two lists.
void AutoReplaceDialog::onCaseButtonChecked(QRadioButton *button)
{
    button->setFocusPolicy(Qt::ClickFocus);
}

void AutoReplaceDialog::keyPressEvent(QKeyEvent *event)
{
    // There is no Cancel: Esc outside the lists does nothing.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would turn Esc into reject(). Accepting the event here stops that. Esc pressed
        // inside a list never gets this far, as the event filter uses it up.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AutoReplaceDialog::eventFilter(QObject *watched, QEvent *event)
{
    // For an object of another type the cast gives null, which equals neither list, so such events
    // go on to the base class together with everything that isn't a key press.
    auto *list = qobject_cast<LineTextEdit *>(watched);
    if (event->type() != QEvent::KeyPress || (list != m_replaceList && list != m_withList))
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        onListTab(list);
        return false; // the focus then moves on as usual
    }
    return onListKey(list, key->key());
}

// Returning true uses the key up. Return therefore doesn't put a line break at the caret; any new
// line comes from finishListLine, at the end of the list.
bool AutoReplaceDialog::onListKey(LineTextEdit *list, int key)
{
    if (key == Qt::Key_Escape) {
        acceptSettings();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        finishListLine(list, true);
        return true;
    }
    return false;
}

void AutoReplaceDialog::onListTab(LineTextEdit *list)
{
    // Moves no focus, because the Tab key itself still does. With two lists in the chain, a second
    // move would bring the focus straight back to where it was.
    finishListLine(list, false);
}

void AutoReplaceDialog::finishListLine(LineTextEdit *list, bool moveFocus)
{
    const int caretLine = list->document()->findBlock(list->textCursor().selectionStart()).blockNumber();
    if (finishesListLine(list->lineCount(), caretLine))
        list->appendCrlfText(listAppendPiece(list->crlfText(), {}));
    // Works in both directions, so a rule is typed as left text, Return, right text, Return, and
    // the caret's list is again the left one.
    if (moveFocus)
        (list == m_replaceList ? m_withList : m_replaceList)->setFocus(Qt::TabFocusReason);
}

void AutoReplaceDialog::acceptSettings()
{
    // The With list may have fewer lines than the other, and each rule is a pair of lines. What is
    // lacking is added before done(), so whoever reacts to the result reads the lists already
    // matched up.
    const QString padding = withListPadding(m_replaceList->crlfText(), m_withList->crlfText());
    if (!padding.isEmpty())
        m_withList->appendCrlfText(padding);
    done(QDialog::Accepted);
}

void AutoReplaceDialog::onOkClicked()
{
    acceptSettings();
}

// Empties what the dialog shows and nothing else. The saved rule sets, the name in the box and the
// find options stay, so choosing a set afterwards brings its rules back.
void AutoReplaceDialog::clearAll()
{
    m_replaceList->clear();
    m_withList->clear();
    m_noCaseButton->setChecked(true);
    m_ignoreExtensionBox->setChecked(false);
}
