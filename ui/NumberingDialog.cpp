/*
 * Builds a fixed-size form of four settings and two buttons, and hands the settings out as they
 * stand in the controls. The constructor makes the controls first, then the layouts, then the size
 * and the tab order, since each step builds on the ones before. The controls are the only store:
 * the getters read them live, so the values are still there after exec() returns and at the next
 * use. Both buttons, Esc and the title bar's close button end in done(), whose argument is what
 * exec() returns.
 */
#include "ui/NumberingDialog.h"
#include "ui/DialogControls.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The parent owns the button. The name has to be Latin-1, since it goes through QLatin1String.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    // Both buttons are in the Tab chain (Space presses the focused one), and
    // neither answers Enter typed in a field.
    button->setFocusPolicy(Qt::StrongFocus);
    // A push button inside a QDialog is auto-default unless told otherwise, so without this Enter
    // in a field could press one.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

NumberingDialog::NumberingDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("Number Filenames"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    m_startEdit = new QLineEdit(QStringLiteral("1"), this);
    m_startEdit->setObjectName(QStringLiteral("lblStart"));
    m_startEdit->setAccessibleName(tr("Start"));
    m_startEdit->setAccessibleDescription(tr("The number of the first line"));
    m_beforeButton = new QRadioButton(tr("Before"), this);
    m_beforeButton->setObjectName(QStringLiteral("rbBefore"));
    // Radio buttons with the same parent exclude each other, so from here on exactly one of the
    // two is checked, with no button group needed.
    m_beforeButton->setChecked(true);
    m_afterButton = new QRadioButton(tr("After"), this);
    m_afterButton->setObjectName(QStringLiteral("rbAfter"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("lblName"));
    m_nameEdit->setAccessibleName(tr("Filename"));
    m_nameEdit->setAccessibleDescription(tr("The name every line gets beside its number"));
    m_padBox = new QCheckBox(tr("Yes"), this);
    m_padBox->setObjectName(QStringLiteral("chkPadFilename"));
    m_padBox->setChecked(true);
    m_padBox->setAccessibleName(tr("Pad Name"));
    m_padBox->setAccessibleDescription(tr("Numbers get leading zeros to one width"));
    m_cancelButton = makeButton(this, "btnCancel", tr("Cancel"));
    m_okButton = makeButton(this, "btnOK", tr("OK"));

    auto *settings = new QGridLayout;
    settings->setHorizontalSpacing(12);
    settings->setVerticalSpacing(8);
    settings->addWidget(captionFor(this, tr("Start"), m_startEdit), 0, 0);
    settings->addWidget(m_startEdit, 0, 1);
    settings->addWidget(captionFor(this, tr("Position"), m_beforeButton), 1, 0);
    auto *position = new QHBoxLayout;
    position->addWidget(m_beforeButton);
    position->addWidget(m_afterButton);
    position->addStretch();
    settings->addLayout(position, 1, 1);
    settings->addWidget(captionFor(this, tr("Filename"), m_nameEdit), 2, 0);
    settings->addWidget(m_nameEdit, 2, 1);
    settings->addWidget(captionFor(this, tr("Pad Name"), m_padBox), 3, 0);
    settings->addWidget(m_padBox, 3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->addLayout(settings);
    // Takes the height the design size has over the content: where the content needs 170, the 9
    // pixels up to 179 go here and the buttons stay at the bottom.
    column->addStretch();
    column->addLayout(buttons);

    // The design size, or larger where the desktop's font needs it, so that
    // no caption is cut.
    setFixedSize(sizeHint().expandedTo(QSize(231, 179)));
    // Each call puts its second widget right behind its first, so the calls run from the front of
    // the chain to its end.
    setTabOrder(m_startEdit, m_beforeButton);
    setTabOrder(m_beforeButton, m_afterButton);
    setTabOrder(m_afterButton, m_nameEdit);
    setTabOrder(m_nameEdit, m_padBox);
    setTabOrder(m_padBox, m_cancelButton);
    setTabOrder(m_cancelButton, m_okButton);

    connect(m_okButton, &QPushButton::clicked, this, &NumberingDialog::onOkClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &NumberingDialog::onCancelClicked);
}

// The text as typed, which may be empty or no number: the field has no validator, so parsing is up
// to the caller.
QString NumberingDialog::startText() const
{
    return m_startEdit->text();
}

// False means After, as one of the two is checked at all times.
bool NumberingDialog::numberBefore() const
{
    return m_beforeButton->isChecked();
}

QString NumberingDialog::fileName() const
{
    return m_nameEdit->text();
}

void NumberingDialog::setFileName(const QString &name)
{
    m_nameEdit->setText(name);
}

bool NumberingDialog::padName() const
{
    return m_padBox->isChecked();
}

void NumberingDialog::reject()
{
    done(QDialog::Rejected);
}

void NumberingDialog::showEvent(QShowEvent *event)
{
    // Every use opens centred on the screen, wherever it was moved to last.
    centreOnScreen(this);
    QDialog::showEvent(event);
}

void NumberingDialog::onOkClicked()
{
    done(QDialog::Accepted);
}

void NumberingDialog::onCancelClicked()
{
    done(QDialog::Rejected);
}
