#include "ui/qt/FormIcon.h"

#include "ui/FormIconPicture.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace tavolin::ui {
namespace {

QImage DrawPicture()
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (const IconColour& colour : kFormIconColours)
                if (colour.letter == kFormIconRows[y][x])
                    picture.setPixel(x, y, 0xFF000000u | colour.rgb);
    return picture;
}

}  // namespace

QImage DrawFormIcon(int size)
{
    const QImage picture = DrawPicture();
    const int scaled = std::max(1, size / picture.width()) * picture.width();
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const int margin = (size - scaled) / 2;
    painter.drawImage(QRect(margin, margin, scaled, scaled), picture.scaled(scaled, scaled));
    painter.end();
    return icon;
}

QIcon FormIcon()
{
    QIcon icon;
    for (const int size : kFormIconSizes)
        icon.addPixmap(QPixmap::fromImage(DrawFormIcon(size)));
    return icon;
}

}  // namespace tavolin::ui
