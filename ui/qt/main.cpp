#include "platform/InterruptCleanup.h"
#include "platform/posix/StandardDescriptors.h"
#include "texts/Product.h"
#include "ui/qt/StartUp.h"
#include "ui/qt/Unit1.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    tavolin::OpenClosedStandardDescriptors();
    tavolin::InstallInterruptCleanup();
    // Sets the LC_CTYPE locale the code page comes from, and takes Qt's own options out of argv.
    const auto application = tavolin::ui::OpenApplication(argc, argv);
    // The application name, not a display name: Qt appends a display name to every window title.
    QApplication::setApplicationName(tavolin::kApplicationTitle);
    tavolin::ui::LoadQtTranslations();
    // The window decodes CP932 and UTF-8; under any other locale its texts stay UTF-8, as Qt's own are.
    const tavolin::CodePage codePage = tavolin::SystemCodePage();
    TForm1 Form1(codePage == tavolin::CodePage::Cp932 ? codePage : tavolin::CodePage::Utf8);
    Form1.show();
    // Arguments as the system gave their bytes: a file name need not be valid text.
    Form1.TakeCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return application->exec();
}
