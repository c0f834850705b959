#include "ui/qt/PathLabel.h"

#include "ui/qt/FromCodePage.h"

#include <QFontMetrics>
#include <QPainter>

namespace tavolin::ui {

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QString ellipsis(QChar(0x2026));
    for (qsizetype slash = path.indexOf(u'/', 1); slash != -1; slash = path.indexOf(u'/', slash + 1)) {
        const QString tail = ellipsis + path.mid(slash);
        if (metrics.horizontalAdvance(tail) <= width)
            return tail;
    }
    return metrics.elidedText(path, Qt::ElideLeft, width);
}

TPathLabel::TPathLabel(CodePage codePage, QWidget* parent) : QLabel(parent), codePage_(codePage)
{
    setTextFormat(Qt::PlainText);  // a path holding "<" is still a path
}

void TPathLabel::SetPath(std::string path)
{
    path_ = std::move(path);
    ShowPath();
}

void TPathLabel::ShowPath()
{
    const QString readable = FromCodePage(path_, codePage_);
    setText(ElidePath(readable, fontMetrics(), contentsRect().width()));
    setToolTip(readable);
}

void TPathLabel::paintEvent(QPaintEvent*)
{
    // The font is taller than the label: the baseline sits one descent above the
    // bottom edge, so g, p and y keep their tails and only the empty top is cut.
    QPainter painter(this);
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area.left(), area.bottom() + 1 - metrics.descent(), text());
}

void TPathLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    ShowPath();
}

}  // namespace tavolin::ui
