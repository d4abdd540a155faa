#pragma once

#include "core/CaseMode.h"

#include <QDialog>

class QCheckBox;
class LineTextEdit;
class QPushButton;
class QRadioButton;

// The auto-replace settings dialog "Settings - Auto Replace": the Replace
// list, the With list (line i replaces line i) and the auto case mode. It is
// shown modally and kept between showings; it closes only through OK (or
// Esc in a list), which pads the With list to the Replace list first.
class AutoReplaceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutoReplaceDialog)

public:
    explicit AutoReplaceDialog(QWidget *parent = nullptr);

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

    bool m_wordAdded = false;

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
};
