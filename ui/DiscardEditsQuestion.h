#pragma once

class QWidget;

// Asks before unapplied edits are dropped: "3 edited names are not applied
// yet." with Discard and Cancel, Cancel being the default and Esc. True
// when the user chose Discard.
bool askToDiscardEdits(QWidget *parent, int count);
