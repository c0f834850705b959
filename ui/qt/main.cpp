#include "conversion/Product.h"
#include "ui/qt/Unit1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);  // sets the LC_CTYPE locale the code page comes from
    // The application name, not a display name: Qt appends a display name to every window title.
    QApplication::setApplicationName(tavolin::kApplicationTitle);
    TForm1 Form1(tavolin::SystemCodePage());
    Form1.show();
    return application.exec();
}
