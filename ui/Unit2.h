#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The auto-replace settings dialog "Settings - Auto Replace": the Replace
// list, the With list (line i replaces line i) and the auto case mode. It is
// shown modally and kept between showings; it closes only through OK (or
// Esc in a list), which pads the With list to the Replace list first.
class TForm2 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    // The results of a showing: OK, and Cancel when the window is closed otherwise.
    static constexpr int OK = 1;
    static constexpr int Cancel = 2;

    explicit TForm2(QWidget *parent = nullptr);

    // Whether the main window has just appended a word: the focus then waits
    // in the With list for its replacement.
    void AddedWord(bool Value);

    // The lists in the sheet's line model: lines joined by CR LF.
    QString ReplaceListText() const;
    QString WithListText() const;
    // Appends text (several lines when it holds CR LF) to the Replace list.
    void AppendReplaceLine(const QString &text);

    // The CaseMode of the checked radio button, tested from rb1 to rb4; cmNone for "None".
    int AutoCaseMode() const;
    bool IgnoreExtension() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    bool REReplaceKeyPress(QPlainTextEdit *list, int key);
    void CMDialogKey(QPlainTextEdit *list);
    void rb4Click(QRadioButton *button);
    void btnOKClick();
    void btnClearClick();
    void FinishListLine(QPlainTextEdit *List, bool MoveFocus);
    void AcceptSettings();

    bool WordAdded = false;

    QPlainTextEdit *REReplace = nullptr;
    QPlainTextEdit *REWith = nullptr;
    QRadioButton *rb0 = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QRadioButton *rb3 = nullptr;
    QRadioButton *rb4 = nullptr;
    QCheckBox *chkExt = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnOK = nullptr;
};
