// Writes the window's icon into a hicolor icon theme tree, one PNG per size:
// DIR/hicolor/NxN/apps/NAME.png. The build runs it, so the installed icons
// come from the same drawing as the window's.
#include "ui/qt/FormIcon.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavolin-icons DIR NAME\n");
        return 2;
    }
    for (const int size : tavolin::ui::kFormIconSizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, QString::fromLocal8Bit(argv[2]));
        if (!QDir().mkpath(folder) || !tavolin::ui::DrawFormIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "tavolin-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
