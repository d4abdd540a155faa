/*
 * Lets the user write a name template with counter settings and shows what it makes of some sample
 * lines while they type. The constructor builds the form and ties every input to updatePreview,
 * which parses the template afresh and fills either the error label or the two-column list. The
 * sample lines come in through setPreview, and later edits run the template over that same stored
 * input. OK parses once more, and only a template that parses is stored in m_accepted and closes
 * the dialog as accepted.
 */
#include "ui/NameTemplateDialog.h"

#include "ui/DialogControls.h"
#include "ui/ErrorBox.h"
#include "ui/WindowPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// The range goes in before the value because a spin box clamps to the range it has at that moment,
// 0 to 99 when new: a starting value of 500 set first would become 99.
QSpinBox *counterBox(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *box = named(new QSpinBox(parent), name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

NameTemplateDialog::NameTemplateDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("Format Names"));

    // The {n:2} field sets its own two digits, so the width box below has no effect on this
    // template until the field becomes a plain {n}.
    m_templateEdit = named(new QLineEdit(QStringLiteral("{n:2} {name}"), this), "edtTemplate");
    m_templateEdit->setMinimumWidth(320);
    m_templateEdit->setAccessibleName(tr("Template"));
    const QString fields = templateFieldsHelp();
    m_templateEdit->setToolTip(fields);
    auto *fieldsLabel = named(new QLabel(fields, this), "lblFields");
    fieldsLabel->setWordWrap(true);
    fieldsLabel->setForegroundRole(QPalette::PlaceholderText);

    // Using -most as the lower bound keeps the range symmetric; the smallest int, one below it,
    // cannot be entered.
    constexpr int most = std::numeric_limits<int>::max();
    m_startBox = counterBox(this, "spnStart", -most, most, 1);
    m_startBox->setAccessibleName(tr("Start"));
    m_stepBox = counterBox(this, "spnStep", -1000000, 1000000, 1);
    m_stepBox->setAccessibleName(tr("Step"));
    m_widthBox = counterBox(this, "spnWidth", 1, 20, 1);
    m_widthBox->setAccessibleName(tr("Width"));
    m_widthBox->setToolTip(tr("The digits of {n}, with leading zeros; {n:3} sets its own"));

    m_errorLabel = named(new QLabel(this), "lblTemplateError");
    m_errorLabel->setWordWrap(true);
    QPalette errorColours = m_errorLabel->palette();
    errorColours.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    m_errorLabel->setPalette(errorColours);
    m_coveredLabel = named(new QLabel(this), "lblCovered");
    m_previewList = named(new QTreeWidget(this), "lstPreview");
    m_previewList->setColumnCount(2);
    m_previewList->setHeaderLabels({tr("Line"), tr("Becomes")});
    m_previewList->setRootIsDecorated(false);
    m_previewList->setSelectionMode(QAbstractItemView::NoSelection);
    // With no focus and no selection the list is only for looking at, and Tab goes from the width
    // box straight to the buttons.
    m_previewList->setFocusPolicy(Qt::NoFocus);
    m_previewList->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_previewList->setAccessibleName(tr("Preview"));
    m_noteLabel = named(new QLabel(this), "lblPreviewNote");
    m_noteLabel->setWordWrap(true);

    m_cancelButton = named(new QPushButton(tr("Cancel"), this), "btnCancel");
    m_okButton = named(new QPushButton(tr("OK"), this), "btnOK");
    m_okButton->setDefault(true);

    auto *counterRow = new QHBoxLayout;
    counterRow->addWidget(captionFor(this, tr("&Start"), m_startBox));
    counterRow->addWidget(m_startBox, 1);
    counterRow->addSpacing(8);
    counterRow->addWidget(captionFor(this, tr("S&tep"), m_stepBox));
    counterRow->addWidget(m_stepBox, 1);
    counterRow->addSpacing(8);
    counterRow->addWidget(captionFor(this, tr("&Width"), m_widthBox));
    counterRow->addWidget(m_widthBox, 1);

    auto *form = new QGridLayout;
    form->addWidget(captionFor(this, tr("T&emplate"), m_templateEdit), 0, 0);
    form->addWidget(m_templateEdit, 0, 1);
    form->addWidget(fieldsLabel, 1, 1);
    form->addWidget(new QLabel(tr("Counter"), this), 2, 0);
    form->addLayout(counterRow, 2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);

    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_errorLabel);
    column->addWidget(m_coveredLabel);
    column->addWidget(m_previewList, 1);
    column->addWidget(m_noteLabel);
    column->addLayout(buttons);
    // Eight lines of preview without a scroll bar, the header above them.
    m_previewList->setMinimumHeight(m_previewList->header()->sizeHint().height() +
                                    (kPreviewLines + 1) * m_previewList->fontMetrics().height() * 5 / 4);

    setTabOrder(m_templateEdit, m_startBox);
    setTabOrder(m_startBox, m_stepBox);
    setTabOrder(m_stepBox, m_widthBox);
    setTabOrder(m_widthBox, m_cancelButton);
    setTabOrder(m_cancelButton, m_okButton);

    // Connected only after the starting values are in, so building the form runs no preview.
    // textChanged also fires for text set by code, which is how setTemplateText refreshes the
    // list.
    connect(m_templateEdit, &QLineEdit::textChanged, this, &NameTemplateDialog::updatePreview);
    for (QSpinBox *box : {m_startBox, m_stepBox, m_widthBox})
        connect(box, &QSpinBox::valueChanged, this, &NameTemplateDialog::updatePreview);
    connect(m_okButton, &QPushButton::clicked, this, &NameTemplateDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &NameTemplateDialog::reject);
    // Needs every label and the list to exist already; it brings the error label in line with the
    // starting template.
    updatePreview();
}

// The heading counts the lines covered, while the list shows only those in the input text: with
// 500 covered and 8 in the text, it says 500 above 8 rows.
void NameTemplateDialog::setPreview(Preview preview)
{
    m_preview = std::move(preview);
    if (m_preview.selection)
        m_coveredLabel->setText(tr("The %n selected lines become:", nullptr, m_preview.coveredCount));
    else
        m_coveredLabel->setText(tr("All %n lines of the sheet become:", nullptr, m_preview.coveredCount));
    // One line gets its own wording in place of the plural text set just above.
    if (m_preview.coveredCount == 1)
        m_coveredLabel->setText(m_preview.selection ? tr("The selected line becomes:")
                                                    : tr("The one line of the sheet becomes:"));
    updatePreview();
}

QString NameTemplateDialog::templateText() const
{
    return m_templateEdit->text();
}

void NameTemplateDialog::setTemplateText(const QString &text)
{
    m_templateEdit->setText(text);
}

// Reads the boxes at each call, so their ranges bound the result: the width is 1 to 20, the step
// at most a million either way.
TemplateCounter NameTemplateDialog::counter() const
{
    return {m_startBox->value(), m_stepBox->value(), m_widthBox->value()};
}

// A template that does not parse shows its error and leaves the dialog open, with m_accepted as it
// was.
void NameTemplateDialog::accept()
{
    Result<NameTemplate> parsed = parseNameTemplate(m_templateEdit->text());
    if (!parsed) {
        showErrorBox(this, parsed.error());
        return;
    }
    // Stored before the base call, which closes the dialog and emits accepted(), so that whoever
    // reacts to it finds the new template.
    m_accepted = std::move(parsed).value();
    QDialog::accept();
}

void NameTemplateDialog::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    m_templateEdit->setFocus();
    m_templateEdit->selectAll();
    QDialog::showEvent(event);
}

void NameTemplateDialog::updatePreview()
{
    // Cleared before the early return below, so a broken template never stands above rows from an
    // earlier one.
    m_previewList->clear();
    const Result<NameTemplate> parsed = parseNameTemplate(m_templateEdit->text());
    m_errorLabel->setText(parsed.error());
    m_errorLabel->setVisible(!parsed);
    m_noteLabel->clear();
    const TemplateInput &input = m_preview.input;
    if (!parsed || m_preview.coveredCount == 0)
        return;
    // Works on a copy: only the counter comes from the boxes, and the stored input stays as
    // setPreview left it.
    TemplateRun run = input.run;
    run.counter = counter();
    const TemplateOutcome outcome = applyNameTemplate(*parsed, input.text, input.separator, input.entries, run);
    const QStringList before = input.text.split(input.separator);
    const QStringList after = outcome.text.split(input.separator);
    // Stops at the shorter of the two texts, so neither list is read past its end.
    for (qsizetype line = 0; line < before.size() && line < after.size(); ++line) {
        const LineEntry *entry =
            line < qsizetype(input.entries.size()) ? &input.entries[static_cast<std::size_t>(line)] : nullptr;
        // The list given as parent takes in the new item as its last row and owns it; the next
        // clear() deletes it.
        new QTreeWidgetItem(m_previewList, {before[line], templateResultName(after[line], entry, run.hideExtension)});
    }
    if (outcome.leftAsTheyWere() > 0)
        m_noteLabel->setText(tr("Of the lines shown: %1").arg(templateOutcomeText(outcome)));
}
