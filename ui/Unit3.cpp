/*
 * Builds a small fixed-size form for numbering options and reports how it was closed through
 * done(). The fields are the only store: the getters read the widgets directly, so a caller may
 * prefill the name with setFileName, run the dialog, and read the values once it gets kOK.
 * Cancelling changes the result code but does not restore earlier field values.
 */
#include "ui/Unit3.h"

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

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    // Neither button takes the keyboard focus or answers Enter.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *makeCaption(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TForm3::TForm3(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Number Filenames"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    lblStart = new QLineEdit(QStringLiteral("1"), this);
    lblStart->setObjectName(QStringLiteral("lblStart"));
    // The two radios share the dialog as parent, so Qt makes them exclusive without a button
    // group; checking rbAfter unchecks rbBefore.
    rbBefore = new QRadioButton(QStringLiteral("Before"), this);
    rbBefore->setObjectName(QStringLiteral("rbBefore"));
    rbBefore->setChecked(true);
    rbAfter = new QRadioButton(QStringLiteral("After"), this);
    rbAfter->setObjectName(QStringLiteral("rbAfter"));
    lblName = new QLineEdit(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    chkPadFilename = new QCheckBox(QStringLiteral("Yes"), this);
    chkPadFilename->setObjectName(QStringLiteral("chkPadFilename"));
    chkPadFilename->setChecked(true);
    btnCancel = makeButton(this, "btnCancel", QStringLiteral("Cancel"));
    btnOK = makeButton(this, "btnOK", QStringLiteral("OK"));

    auto *settings = new QGridLayout;
    settings->setHorizontalSpacing(12);
    settings->setVerticalSpacing(8);
    settings->addWidget(makeCaption(this, QStringLiteral("Start"), lblStart), 0, 0);
    settings->addWidget(lblStart, 0, 1);
    settings->addWidget(makeCaption(this, QStringLiteral("Position"), rbBefore), 1, 0);
    auto *position = new QHBoxLayout;
    position->addWidget(rbBefore);
    position->addWidget(rbAfter);
    position->addStretch();
    settings->addLayout(position, 1, 1);
    settings->addWidget(makeCaption(this, QStringLiteral("Filename"), lblName), 2, 0);
    settings->addWidget(lblName, 2, 1);
    settings->addWidget(makeCaption(this, QStringLiteral("Pad Name"), chkPadFilename), 3, 0);
    settings->addWidget(chkPadFilename, 3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->addLayout(settings);
    column->addStretch();
    column->addLayout(buttons);

    setFixedSize(231, 179);
    // Each call places its second widget after its first, so the calls must run in chain order.
    // The buttons refuse focus and need no place here.
    setTabOrder(lblStart, rbBefore);
    setTabOrder(rbBefore, rbAfter);
    setTabOrder(rbAfter, lblName);
    setTabOrder(lblName, chkPadFilename);

    connect(btnOK, &QPushButton::clicked, this, &TForm3::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TForm3::btnCancelClick);
}

// Returned as typed, with no validator on the field: it may be empty or not a number, and
// converting it is up to the caller.
QString TForm3::startText() const
{
    return lblStart->text();
}

// One radio answers for both, since false can only mean that rbAfter is checked.
bool TForm3::numberBefore() const
{
    return rbBefore->isChecked();
}

QString TForm3::fileName() const
{
    return lblName->text();
}

// Replaces whatever an earlier use left in the field, so call it before showing the dialog.
void TForm3::setFileName(const QString &name)
{
    lblName->setText(name);
}

bool TForm3::padName() const
{
    return chkPadFilename->isChecked();
}

// Esc and the window's close button arrive here. The base version would end with 0; this gives 2,
// the same as the Cancel button. As 2 is neither Accepted nor Rejected, QDialog emits finished(2)
// but not rejected().
void TForm3::reject()
{
    done(kCancel);
}

// For the 231 x 179 window the rect's centre is (115, 89), so a screen area centred on (959, 519)
// gives the position (844, 430).
void TForm3::showEvent(QShowEvent *event)
{
    // Every use opens centred on the screen, wherever it was moved to last.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

// kOK equals QDialog::Accepted, so accepted() is emitted as well.
void TForm3::btnOKClick()
{
    done(kOK);
}

void TForm3::btnCancelClick()
{
    done(kCancel);
}
