#include "Product.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The application name, not a display name: Qt appends a display name to every window title.
    QApplication::setApplicationName(tavolin::kApplicationTitle);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
