#pragma once

#include "core/NameTemplate.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The dialog "Format Names": a name template, its counter (start, step,
// width) and a preview of the whole names it gives the first lines it
// covers, kept up to date as the user types, made by the function OK
// applies (applyNameTemplate) from the lines as OK reads them. Created once; it keeps what was typed
// between uses. OK with a template that is refused shows why in the error
// box and leaves the dialog open; exec() then gives QDialog::Accepted only
// for a template that parsed.
class NameTemplateDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NameTemplateDialog)

public:
    explicit NameTemplateDialog(QWidget *parent = nullptr);

    // The first lines the template covers and what it knows of them, how
    // many lines it covers in all, and whether they are the selection's.
    struct Preview
    {
        TemplateInput input;
        int coveredCount = 0;
        bool selection = false;
    };
    void setPreview(Preview preview);

    QString templateText() const;
    void setTemplateText(const QString &text);
    TemplateCounter counter() const;
    // The template that OK accepted.
    const NameTemplate &acceptedTemplate() const { return m_accepted; }

    void accept() override;

    // How many lines the preview shows.
    static constexpr int kPreviewLines = 8;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updatePreview();

    QLineEdit *m_templateEdit = nullptr;
    QSpinBox *m_startBox = nullptr;
    QSpinBox *m_stepBox = nullptr;
    QSpinBox *m_widthBox = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_coveredLabel = nullptr;
    QTreeWidget *m_previewList = nullptr;
    QLabel *m_noteLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Preview m_preview;
    NameTemplate m_accepted;
};
