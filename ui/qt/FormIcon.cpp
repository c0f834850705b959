#include "ui/qt/FormIcon.h"

#include "ui/FormIconPicture.h"

#include <QImage>
#include <QPixmap>

namespace tavolin::ui {

QIcon DrawFormIcon()
{
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (const IconColour& colour : kFormIconColours)
                if (colour.letter == kFormIconRows[y][x])
                    image.setPixel(x, y, 0xFF000000u | colour.rgb);
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace tavolin::ui
