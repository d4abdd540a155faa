#pragma once

#include "core/SearchReplace.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The modeless find-and-replace dialog ReplaceDialog1. Each press of Find
// Next, Replace or Replace All takes both texts from the fields and the
// options afresh from the check boxes, keeps them, and then reports find
// (Find Next) or replace (Replace, Replace All). The texts, the options of the
// last press and SearchFound last as long as the dialog, across showings.
class TReplaceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TReplaceDialog)

public:
    explicit TReplaceDialog(QWidget *parent = nullptr);

    // The texts as the fields hold them; setting one cuts it to 255 characters.
    QString FindText() const;
    void setFindText(const QString &text);
    QString ReplaceText() const;
    void setReplaceText(const QString &text);

    // As reported by the last press; no button and no check box before the first.
    const ReplaceOptions &Options() const { return m_options; }

    // 1 when the last search step found a match, else 0.
    int SearchFound() const { return m_searchFound; }
    void setSearchFound(int found) { m_searchFound = found; }

    // Opens the dialog, or only brings it to the front when it is open.
    void Execute();

signals:
    void find(const ReplaceOptions &options);
    void replace(const ReplaceOptions &options);

private:
    void press(ReplaceCommand command);

    QLineEdit *edtFind = nullptr;
    QLineEdit *edtReplace = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QPushButton *btnFindNext = nullptr;
    QPushButton *btnReplaceOnce = nullptr;
    QPushButton *btnReplaceAll = nullptr;
    QPushButton *btnClose = nullptr;

    ReplaceOptions m_options;
    int m_searchFound = 0;
};
