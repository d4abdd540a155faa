#pragma once

#include "core/CaseMode.h"
#include "core/RuleSet.h"
#include "shell/RuleSetStore.h"

#include <QDialog>
#include <QPointer>

class FindReplaceDialog;
class QCheckBox;
class QComboBox;
class QLabel;
class LineTextEdit;
class QPushButton;
class QRadioButton;

// The auto-replace settings dialog "Settings - Auto Replace": the Replace
// list, the With list (line i replaces line i) and the auto case mode. It is
// shown modally and kept between showings; it closes only through OK (or
// Esc in a list), which pads the With list to the Replace list first.
//
// Named rule sets: the box above the lists saves what the dialog holds
// (both lists, the case mode, Ignore Extension) with the find options the
// rules run with under a name, and choosing a name loads that set back, its
// find options into find and replace. The sets live in ruleSetFile (the
// user's configuration when it is empty) and are read again at each showing.
class AutoReplaceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutoReplaceDialog)

public:
    explicit AutoReplaceDialog(QWidget *parent = nullptr, const QString &ruleSetFile = {});

    // The dialog whose options the rules run with, to save with a set and
    // to take a chosen set's options; without one a set keeps no find
    // options of its own.
    void setFindReplaceDialog(FindReplaceDialog *dialog);

    // Whether the main window has just appended a word: the focus then waits
    // in the With list for its replacement.
    void setWordAdded(bool added);

    // The lists in the sheet's line model: lines joined by CR LF.
    QString replaceListText() const;
    QString withListText() const;
    // Appends text (several lines when it holds CR LF) to the Replace list.
    void appendReplaceLine(const QString &text);

    // The CaseMode of the checked radio button, tested from m_lowerButton to m_capitalizedButton; CaseMode::None for
    // "None".
    CaseMode autoCaseMode() const;
    bool ignoreExtension() const;

    // What the dialog holds as a rule set, and loading one into it (each
    // list as one edit that Ctrl+Z in it takes back).
    RuleSet ruleSet() const;
    void loadRuleSet(const RuleSet &set);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusFirstList();
    bool onListKey(LineTextEdit *list, int key);
    void onListTab(LineTextEdit *list);
    void onCaseButtonChecked(QRadioButton *button);
    void onOkClicked();
    void clearAll();
    void finishListLine(LineTextEdit *list, bool moveFocus);
    void acceptSettings();
    void refreshRuleSets();
    void updateRuleSetButtons();
    void showFindOptions();
    void onRuleSetChosen(int index);
    void saveRuleSet();
    void deleteRuleSet();

    bool m_wordAdded = false;
    RuleSetStore m_ruleSets;
    QPointer<FindReplaceDialog> m_findReplaceDialog;

    LineTextEdit *m_replaceList = nullptr;
    LineTextEdit *m_withList = nullptr;
    QRadioButton *m_noCaseButton = nullptr;
    QRadioButton *m_lowerButton = nullptr;
    QRadioButton *m_upperButton = nullptr;
    QRadioButton *m_sentenceButton = nullptr;
    QRadioButton *m_capitalizedButton = nullptr;
    QCheckBox *m_ignoreExtensionBox = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QComboBox *m_ruleSetBox = nullptr;
    QPushButton *m_saveRuleSetButton = nullptr;
    QPushButton *m_deleteRuleSetButton = nullptr;
    QLabel *m_findOptionsLabel = nullptr;
};
