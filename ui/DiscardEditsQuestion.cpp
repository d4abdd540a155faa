/*
 * Shows a modal warning worded by unappliedEditsText and reports whether Discard closed it.
 */
#include "ui/DiscardEditsQuestion.h"

#include "core/EditMemory.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool askToDiscardEdits(QWidget *parent, int count)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillet"), unappliedEditsText(count), QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("DiscardEditsBox"));
    // Texts of our own: some desktops word the standard buttons otherwise.
    QPushButton *discard =
        box.addButton(QCoreApplication::translate("DiscardEditsQuestion", "Discard"), QMessageBox::DestructiveRole);
    QPushButton *cancel =
        box.addButton(QCoreApplication::translate("DiscardEditsQuestion", "Cancel"), QMessageBox::RejectRole);
    // Enter, Esc and closing the box all come down to Cancel, so only a deliberate choice drops
    // the edits.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // With custom buttons exec's return value is opaque, so the clicked button is compared.
    return box.clickedButton() == discard;
}
