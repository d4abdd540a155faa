#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The numbering dialog "Number Filenames". Created once; it keeps what was
// typed between uses. exec() gives QDialog::Accepted for OK and
// QDialog::Rejected for Cancel, closing the window or Esc.
class NumberingDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NumberingDialog)

public:
    explicit NumberingDialog(QWidget *parent = nullptr);

    QString startText() const;
    bool numberBefore() const;
    QString fileName() const;
    void setFileName(const QString &name);
    bool padName() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onOkClicked();
    void onCancelClicked();

    QLineEdit *m_startEdit = nullptr;
    QRadioButton *m_beforeButton = nullptr;
    QRadioButton *m_afterButton = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QCheckBox *m_padBox = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_okButton = nullptr;
};
