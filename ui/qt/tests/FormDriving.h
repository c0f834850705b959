#pragma once
// Putting files on the window the way a user does.
#include "ui/FormTable.h"
#include "ui/qt/PathLabel.h"
#include "ui/qt/Unit1.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

// The form's component of the table's row, found by the name the table gives it.
template <typename Widget = QWidget>
Widget* ChildOf(const TForm1& form, tavolin::ui::Component component)
{
    const char* name = tavolin::ui::RowOf(component).name;
    auto* child = form.findChild<Widget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
    if (child == nullptr)
        qFatal("the form has no %s of the type asked for", name);
    return child;
}

// The path the window holds, as its bytes.
inline QByteArray ChosenPath(const TForm1& form)
{
    return QByteArray::fromStdString(ChildOf<tavolin::ui::TPathLabel>(form, tavolin::ui::Component::Label1)->Path());
}

// Clicks 実行 and waits until the run has ended, its notice answered: 実行 is enabled again.
inline bool RunToItsEnd(TForm1& form)
{
    auto* button = ChildOf<QPushButton>(form, tavolin::ui::Component::Button2);
    QTest::mouseClick(button, Qt::LeftButton);
    return QTest::qWaitFor([&] { return button->isEnabled(); }, 60000);
}

// Drags data onto the window and drops it; returns whether the window took the drag.
inline bool DropData(TForm1& form, const QMimeData& data)
{
    const QPoint at(150, 50);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    QCoreApplication::sendPostedEvents();  // the window handles a drop once it is over
    return true;
}

// Drops a text/uri-list exactly as given, the way a file manager sends it.
inline bool DropUriList(TForm1& form, const QByteArray& uriList)
{
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uriList);
    return DropData(form, data);
}

// Drags the files onto the window and drops them; returns whether the window took the drag.
inline bool DropFiles(TForm1& form, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    return DropData(form, data);
}
