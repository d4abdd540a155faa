// The view toggles, the file filter and the scroll following of the main window.
#include "ui/Unit1.h"

#include "shell/TNamespace.h"

bool TForm1::VELEnumFolder(const TNamespace &item) const
{
    Q_UNUSED(item);
    return true;
}

void TForm1::VELScroll(int DeltaY) { Q_UNUSED(DeltaY); }
void TForm1::btnVET1Click() { syncToggleButtons(); }
void TForm1::btnHiddenClick() { syncToggleButtons(); }
void TForm1::lblFilterChange() { }
void TForm1::HideExtension1Click() { syncToggleButtons(); }
