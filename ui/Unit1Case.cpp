// The case tools and numbering of the main window.
#include "ui/Unit1.h"

void TForm1::ChangeCase(QPlainTextEdit *editor, bool ignoreExtension, int mode)
{
    Q_UNUSED(editor);
    Q_UNUSED(ignoreExtension);
    Q_UNUSED(mode);
}

void TForm1::CappitalizedCase1Click() { }
void TForm1::SentanceCase1Click() { }
void TForm1::UPPERCASE1Click() { }
void TForm1::lowercase1Click() { }
void TForm1::IgnoreExtClick() { }
void TForm1::NumberedFilenames1Click() { }
