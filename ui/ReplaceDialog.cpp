/*
 * Builds the find-and-replace window and turns its button presses into signals; the searching is
 * left to whoever receives them. The three command buttons go through press, which copies the
 * check boxes into m_options and then emits find or replace. The two texts are not copied there:
 * FindText and ReplaceText read the fields at the moment they are called.
 */
#include "ui/ReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hands back the widget with its own type, so a control is created, named and stored in one
// expression.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TReplaceDialog::TReplaceDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setWindowTitle(QStringLiteral("Replace"));
    setModal(false);

    edtFind = named(new QLineEdit(this), "edtFind");
    edtReplace = named(new QLineEdit(this), "edtReplace");
    for (QLineEdit *field : {edtFind, edtReplace}) {
        field->setMaxLength(int(kFindTextLimit));
        field->setMinimumWidth(220);
    }
    chkWholeWord = named(new QCheckBox(QStringLiteral("Match &whole word only"), this), "chkWholeWord");
    chkMatchCase = named(new QCheckBox(QStringLiteral("Match &case"), this), "chkMatchCase");
    btnFindNext = named(new QPushButton(QStringLiteral("&Find Next"), this), "btnFindNext");
    btnReplaceOnce = named(new QPushButton(QStringLiteral("&Replace"), this), "btnReplaceOnce");
    btnReplaceAll = named(new QPushButton(QStringLiteral("Replace &All"), this), "btnReplaceAll");
    btnClose = named(new QPushButton(QStringLiteral("Close"), this), "btnClose");
    // Enter in either text field now presses Find Next.
    btnFindNext->setDefault(true);

    // The labels take N and P as their Alt keys because F, R, A, W and C belong to the buttons and
    // check boxes. The buddy sends the key's focus to the field.
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(edtFind);
    auto *replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel->setBuddy(edtReplace);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnFindNext);
    buttons->addWidget(btnReplaceOnce);
    buttons->addWidget(btnReplaceAll);
    buttons->addWidget(btnClose);
    buttons->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(edtFind, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(edtReplace, 1, 1);
    grid->addWidget(chkWholeWord, 2, 0, 1, 2);
    grid->addWidget(chkMatchCase, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    // Spans rows 0 to 4, including the stretching row 4, so the button column does not push the
    // field rows apart.
    grid->addLayout(buttons, 0, 2, 5, 1);
    // Must follow the filling of the grid, since the hint is worked out from the controls in it.
    setFixedSize(sizeHint());

    connect(btnFindNext, &QPushButton::clicked, this, [this] { press(ReplaceCommand::FindNext); });
    connect(btnReplaceOnce, &QPushButton::clicked, this, [this] { press(ReplaceCommand::Replace); });
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { press(ReplaceCommand::ReplaceAll); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

QString TReplaceDialog::FindText() const
{
    return CutFindText(edtFind->text());
}

void TReplaceDialog::setFindText(const QString &text)
{
    edtFind->setText(CutFindText(text));
}

QString TReplaceDialog::ReplaceText() const
{
    return CutFindText(edtReplace->text());
}

void TReplaceDialog::setReplaceText(const QString &text)
{
    edtReplace->setText(CutFindText(text));
}

void TReplaceDialog::Execute()
{
    // Only a newly shown dialog gets its find text selected, ready to be typed over; one already
    // open keeps its focus and selection.
    if (!isVisible()) {
        show();
        edtFind->setFocus();
        edtFind->selectAll();
    }
    raise();
    activateWindow();
}

void TReplaceDialog::press(ReplaceCommand command)
{
    // Stored before either signal goes out, so a receiver that asks Options() sees this press.
    m_options.command = command;
    m_options.find.matchCase = chkMatchCase->isChecked();
    m_options.find.wholeWord = chkWholeWord->isChecked();
    if (command == ReplaceCommand::FindNext)
        emit find(m_options);
    else
        emit replace(m_options);
}
