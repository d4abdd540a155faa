/*
 * Builds a fixed-size form of two text fields, three check boxes and four buttons, and turns
 * presses into signals. The command buttons meet in press, which copies the boxes into m_options
 * and emits find or replace with it. The texts do not travel with the signal: a receiver reads
 * them through findText and replaceText, which cut them with cutFindText as the setters do.
 */
#include "ui/FindReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hands the same pointer back with its own type, so that a widget is created, named and stored in
// one expression.
template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setWindowTitle(tr("Replace"));
    setModal(false);

    m_findEdit = named(new QLineEdit(this), "edtFind");
    m_replaceEdit = named(new QLineEdit(this), "edtReplace");
    for (QLineEdit *field : {m_findEdit, m_replaceEdit}) {
        field->setMaxLength(int(kFindTextLimit));
        field->setMinimumWidth(220);
    }
    m_wholeWordBox = named(new QCheckBox(tr("Match &whole word only"), this), "chkWholeWord");
    m_matchCaseBox = named(new QCheckBox(tr("Match &case"), this), "chkMatchCase");
    m_regexBox = named(new QCheckBox(tr("Regular e&xpression"), this), "chkRegex");
    m_regexBox->setToolTip(tr("The text to find is a Perl-compatible pattern, matched within each line;\n"
                              "\\1 to \\9 or $1 to $9 in the replacement stand for its groups, \\0 or $0 "
                              "for the whole match"));
    m_findNextButton = named(new QPushButton(tr("&Find Next"), this), "btnFindNext");
    m_replaceOnceButton = named(new QPushButton(tr("&Replace"), this), "btnReplaceOnce");
    m_replaceAllButton = named(new QPushButton(tr("Replace &All"), this), "btnReplaceAll");
    m_closeButton = named(new QPushButton(tr("Close"), this), "btnClose");
    // Enter in either text field presses Find Next; on a focused push button it presses that
    // button instead.
    m_findNextButton->setDefault(true);
    m_findEdit->setAccessibleName(tr("Find what"));
    m_replaceEdit->setAccessibleName(tr("Replace with"));

    auto *findLabel = new QLabel(tr("Fi&nd what:"), this);
    // A label cannot take the focus itself: the buddy makes its mnemonic, Alt+N in the
    // untranslated text, lead to the field.
    findLabel->setBuddy(m_findEdit);
    auto *replaceLabel = new QLabel(tr("Re&place with:"), this);
    replaceLabel->setBuddy(m_replaceEdit);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNextButton);
    buttons->addWidget(m_replaceOnceButton);
    buttons->addWidget(m_replaceAllButton);
    buttons->addWidget(m_closeButton);
    buttons->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findEdit, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(m_replaceEdit, 1, 1);
    grid->addWidget(m_wholeWordBox, 2, 0, 1, 2);
    grid->addWidget(m_matchCaseBox, 3, 0, 1, 2);
    grid->addWidget(m_regexBox, 4, 0, 1, 2);
    // The button column spans rows 0 to 5. The empty row 5 takes up the height it needs beyond the
    // fields and boxes, which so stay together at the top.
    grid->setRowStretch(5, 1);
    grid->addLayout(buttons, 0, 2, 6, 1);
    // The hint comes from the finished layout, so a widget added after this line would not be
    // counted in the size.
    setFixedSize(sizeHint());
    QWidget *previous = m_findEdit;
    for (QWidget *next :
         std::initializer_list<QWidget *>{m_replaceEdit, m_wholeWordBox, m_matchCaseBox, m_regexBox, m_findNextButton,
                                          m_replaceOnceButton, m_replaceAllButton, m_closeButton}) {
        // Puts next directly after previous, so the pairs must run from first to last to form one
        // chain.
        setTabOrder(previous, next);
        previous = next;
    }

    connect(m_findNextButton, &QPushButton::clicked, this, [this] { press(ReplaceCommand::FindNext); });
    connect(m_replaceOnceButton, &QPushButton::clicked, this, [this] { press(ReplaceCommand::Replace); });
    connect(m_replaceAllButton, &QPushButton::clicked, this, [this] { press(ReplaceCommand::ReplaceAll); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
}

QString FindReplaceDialog::findText() const
{
    return cutFindText(m_findEdit->text());
}

void FindReplaceDialog::setFindText(const QString &text)
{
    m_findEdit->setText(cutFindText(text));
}

QString FindReplaceDialog::replaceText() const
{
    return cutFindText(m_replaceEdit->text());
}

void FindReplaceDialog::setReplaceText(const QString &text)
{
    m_replaceEdit->setText(cutFindText(text));
}

void FindReplaceDialog::execute()
{
    // Focus and selection change only on opening, so a call while the dialog is open leaves the
    // user's typing alone. With the old text selected, the first key typed replaces it.
    if (!isVisible()) {
        show();
        m_findEdit->setFocus();
        m_findEdit->selectAll();
    }
    raise();
    activateWindow();
}

void FindReplaceDialog::setFindOptions(FindOptions options)
{
    m_matchCaseBox->setChecked(options.matchCase);
    m_wholeWordBox->setChecked(options.wholeWord);
    m_regexBox->setChecked(options.regex);
    // Kept here too, so that options() agrees with the boxes before the next press. No slot hangs
    // on the boxes, so setting them starts no search.
    m_options.find = options;
}

void FindReplaceDialog::press(ReplaceCommand command)
{
    // The whole state is stored before either signal goes out. With only Match case ticked,
    // Replace All leaves matchCase true, wholeWord and regex false, and emits replace. The signal
    // carries a reference to m_options itself, so a directly connected slot that calls
    // setFindOptions changes its own argument.
    m_options.command = command;
    m_options.find.matchCase = m_matchCaseBox->isChecked();
    m_options.find.wholeWord = m_wholeWordBox->isChecked();
    m_options.find.regex = m_regexBox->isChecked();
    if (command == ReplaceCommand::FindNext)
        emit find(m_options);
    else
        emit replace(m_options);
}
