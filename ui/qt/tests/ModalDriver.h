#pragma once
// Answers the modal boxes a handler opens while a test waits for it: every
// message box is recorded and its OK button clicked, a file dialog is given the
// answer the test chose (cancelled when it chose none).
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers a file dialog the way a user does: puts the path in its name box and presses Enter.
// (Typed key by key, the name would open the completer's popup, which takes the Enter.)
// Escape instead cancels the dialog with the path left in the box.
inline void TypeFileName(QFileDialog& dialog, const QString& path, Qt::Key key = Qt::Key_Return)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name != nullptr);
    name->setText(path);
    QTest::keyClick(name, key);
}

// The style of desktops that put an icon on every standard button, so that a
// test sees whether the boxes take those icons off.
class ButtonIconsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool buttonIcons = false;  // whether any button carries an icon
    QPoint centreOffset;  // of the box from the centre of its screen
    QString noted;        // whatever the test's note function read while the box was up
};

class ModalDriver {
public:
    ModalDriver()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    void AnswerFileDialog(std::function<void(QFileDialog&)> answer) { answer_ = std::move(answer); }
    void NoteWhileShown(std::function<QString()> note) { note_ = std::move(note); }

    const QList<SeenBox>& Boxes() const { return boxes_; }
    int FileDialogsSeen() const { return fileDialogs_; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            Acknowledge(*box);
        else if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            Answer(*dialog);
        else
            modal->close();
    }

    void Acknowledge(QMessageBox& box)
    {
        SeenBox seen;
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.icon = box.icon();
        QAbstractButton* ok = nullptr;
        for (QAbstractButton* button : box.buttons()) {
            seen.buttons << button->text().remove(u'&');
            seen.buttonIcons = seen.buttonIcons || !button->icon().isNull();
            if (seen.buttons.last() == u"OK")
                ok = button;
        }
        seen.centreOffset = box.frameGeometry().center() - box.screen()->availableGeometry().center();
        if (note_)
            seen.noted = note_();
        boxes_ << seen;
        if (ok != nullptr)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box.reject();
    }

    void Answer(QFileDialog& dialog)
    {
        ++fileDialogs_;
        if (answer_)
            answer_(dialog);
        else
            dialog.reject();
    }

    QTimer timer_;
    std::function<void(QFileDialog&)> answer_;
    std::function<QString()> note_;
    QList<SeenBox> boxes_;
    int fileDialogs_ = 0;
};
