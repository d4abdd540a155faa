#pragma once

#include "core/SearchReplace.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The modeless find-and-replace dialog m_findReplaceDialog. Each press of Find
// Next, Replace or Replace All takes both texts from the fields and the
// options afresh from the check boxes, keeps them, and then reports find
// (Find Next) or replace (Replace, Replace All). The texts, the options of the
// last press and searchFound last as long as the dialog, across showings.
class FindReplaceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindReplaceDialog)

public:
    explicit FindReplaceDialog(QWidget *parent = nullptr);

    // The texts as the fields hold them; setting one cuts it to 255 characters.
    QString findText() const;
    void setFindText(const QString &text);
    QString replaceText() const;
    void setReplaceText(const QString &text);

    // As reported by the last press; no button and no check box before the first.
    const ReplaceOptions &options() const { return m_options; }
    // Sets the check boxes and the options the last press reported (a rule
    // set chosen in the settings), the button left as it was.
    void setFindOptions(FindOptions options);

    // 1 when the last search step found a match, else 0.
    int searchFound() const { return m_searchFound; }
    void setSearchFound(int found) { m_searchFound = found; }

    // Opens the dialog, or only brings it to the front when it is open.
    void execute();
    // Find Next with the texts and options the dialog shows, as its button does.
    void findNext() { press(ReplaceCommand::FindNext); }

signals:
    void find(const ReplaceOptions &options);
    void replace(const ReplaceOptions &options);

private:
    void press(ReplaceCommand command);

    QLineEdit *m_findEdit = nullptr;
    QLineEdit *m_replaceEdit = nullptr;
    QCheckBox *m_wholeWordBox = nullptr;
    QCheckBox *m_matchCaseBox = nullptr;
    QCheckBox *m_regexBox = nullptr;
    QPushButton *m_findNextButton = nullptr;
    QPushButton *m_replaceOnceButton = nullptr;
    QPushButton *m_replaceAllButton = nullptr;
    QPushButton *m_closeButton = nullptr;

    ReplaceOptions m_options;
    int m_searchFound = 0;
};
