#include "ui/qt/MessageBoxes.h"

#include "texts/Product.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace tavolin::ui {
namespace {

// Room for the title "Tavolin" beside a window manager's title-bar buttons, which
// a box sized to a short text such as "end" leaves no space for.
constexpr int kMinimumBoxWidth = 260;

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
    // A plain button: some desktop styles put an icon on every standard button.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // The box lays itself out on a grid; a spacer across it is what sets its least width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(kMinimumBoxWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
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
