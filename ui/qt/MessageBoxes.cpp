#include "ui/qt/MessageBoxes.h"

#include "conversion/Product.h"

#include <QMessageBox>
#include <QScreen>

namespace tavolin::ui {
namespace {

// Qt places a dialog before the box has sized itself to its text, so the box
// centres itself on the screen once it has.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    // No parent: the box is application-modal, so no window takes input until it is answered.
    CentredBox box(icon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok);
    // Texts carry paths, which must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowNotice(const QString& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorReport(const QString& text)
{
    ShowBox(QMessageBox::Critical, text);
}

}  // namespace tavolin::ui
