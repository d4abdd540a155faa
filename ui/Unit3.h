#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The numbering dialog "Number Filenames". Created once; it keeps what was
// typed between uses. exec() gives 1 for OK and 2 for Cancel, closing the
// window or Esc.
class TForm3 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    static constexpr int kOK = 1;
    static constexpr int kCancel = 2;

    explicit TForm3(QWidget *parent = nullptr);

    QString startText() const;
    bool numberBefore() const;
    QString fileName() const;
    void setFileName(const QString &name);
    bool padName() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnOKClick();
    void btnCancelClick();

    QLineEdit *lblStart = nullptr;
    QRadioButton *rbBefore = nullptr;
    QRadioButton *rbAfter = nullptr;
    QLineEdit *lblName = nullptr;
    QCheckBox *chkPadFilename = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOK = nullptr;
};
