// Renders the window, as it first appears, to the PNG file named on the command
// line and prints that file's absolute path.
#include "texts/Product.h"
#include "ui/qt/Unit1.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(tavolin::kApplicationTitle);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: tavolin-screenshot FILE.png\n");
        return 2;
    }
    TForm1 Form1(tavolin::CodePage::Utf8);
    Form1.show();
    const QString path = QFileInfo(arguments[1]).absoluteFilePath();
    if (!Form1.grab().save(path, "PNG")) {
        std::fprintf(stderr, "tavolin-screenshot: cannot write %s\n", QFile::encodeName(path).constData());
        return 1;
    }
    // Which face the font matched, so that a missing Japanese font shows in the log, not only in the picture.
    const QFontInfo font(Form1.font());
    std::fprintf(stderr, "font: %s, %d px\n", font.family().toUtf8().constData(), font.pixelSize());
    std::printf("%s\n", QFile::encodeName(path).constData());
    return 0;
}
