// Find and replace, and the auto-replace rules of the main window.
#include "ui/Unit1.h"

void TForm1::ReplaceAllText(const QString &FindText, const QString &ReplaceText)
{
    Q_UNUSED(FindText);
    Q_UNUSED(ReplaceText);
}

void TForm1::ApplyAutoReplace() { }
void TForm1::ApplyAutoCase() { }
void TForm1::FormKeyDown(int key) { Q_UNUSED(key); }
void TForm1::ReplaceDialog1Find() { }
void TForm1::ReplaceDialog1Replace() { }
void TForm1::btnAutoRepClick() { syncToggleButtons(); }
void TForm1::btnReplaceClick() { }
void TForm1::btnSettingsClick() { }
