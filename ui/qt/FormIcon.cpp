/*
 * Draws the window's icon in code rather than loading a file. A fixed 16x16 picture is painted
 * fresh on each call, then enlarged by a whole factor and centred in a transparent square of the
 * size asked for. FormIcon gathers one such image for each size in kFormIconSizes into a single
 * QIcon.
 */
#include "ui/qt/FormIcon.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace tavolin::ui {
namespace {

QImage DrawPicture()
{
    // A quaver over a waveform, in colours of the classic 16-colour palette.
    const QColor navy(0x00, 0x00, 0x80);
    const QColor teal(0x00, 0x80, 0x80);
    const QColor yellow(0xFF, 0xFF, 0x00);
    const QColor black(0x00, 0x00, 0x00);

    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);

    // The navy square covers the whole picture, so the transparent fill shows only in an enlarged
    // icon's margins.
    painter.fillRect(0, 0, 16, 16, navy);
    painter.setPen(teal);
    const QPoint wave[] = {{0, 12}, {2, 10}, {4, 13}, {6, 9}, {8, 14}, {10, 10}, {12, 12}, {15, 11}};
    // The count passed must match the array's eight points.
    painter.drawPolyline(wave, 8);

    painter.setPen(Qt::NoPen);
    painter.setBrush(yellow);
    // The pen is off, so each rect fills exactly its width by height; the two overlapping rects
    // make the note head.
    painter.drawRect(5, 8, 3, 2);   // note head
    painter.drawRect(4, 9, 3, 2);
    painter.fillRect(7, 2, 1, 7, yellow);  // stem
    painter.fillRect(8, 2, 2, 1, yellow);  // flag
    painter.fillRect(10, 3, 1, 2, yellow);
    painter.fillRect(11, 5, 1, 1, yellow);

    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen drawing a 15x15 rect covers pixels 0 through 15, so the outline sits on the
    // picture's outermost pixels.
    painter.drawRect(0, 0, 15, 15);
    painter.end();
    return picture;
}

}  // namespace

QImage DrawFormIcon(int size)
{
    const QImage picture = DrawPicture();
    // Example: size 48 gives factor 3, so scaled is 48 and margin is 0. Size 24 gives factor 1, so
    // scaled is 16 and margin is 4. Below 16 the margin goes negative and the picture is clipped
    // around its centre.
    const int scaled = std::max(1, size / picture.width()) * picture.width();
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const int margin = (size - scaled) / 2;
    // scaled() with its defaults uses fast, unsmoothed scaling, so each source pixel becomes a
    // solid block.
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
