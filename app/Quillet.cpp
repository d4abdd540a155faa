#include "ui/ErrorBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

int main(int argc, char *argv[])
{
    QuilletApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    form1.setDialogs(&form2, &form3);
    form1.show();
    return QApplication::exec();
}
