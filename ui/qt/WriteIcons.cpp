// Writes the window's icon into a hicolor icon theme tree, one PNG per size:
// DIR/hicolor/NxN/apps/NAME.png, for the theme's sizes or the SIZEs given (the
// page's 192 and 512). The build runs it, so the installed icons come from the
// same drawing as the window's.
#include "ui/qt/FormIcon.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavolin-icons DIR NAME [SIZE...]\n");
        return 2;
    }
    std::vector<int> sizes(tavolin::ui::kFormIconSizes.begin(), tavolin::ui::kFormIconSizes.end());
    if (argc > 3) {
        sizes.clear();
        for (int i = 3; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
    }
    for (const int size : sizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, QString::fromLocal8Bit(argv[2]));
        if (size <= 0 || !QDir().mkpath(folder) || !tavolin::ui::DrawFormIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "tavolin-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
