// The window's fixed shape: its caption and frame, and the table's components at
// their places, with their captions, visibility and tab order.
#include "texts/Version.h"
#include "ui/FormTable.h"
#include "ui/qt/PathLabel.h"
#include "ui/qt/RadioGroup.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/tests/FormDriving.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using tavolin::ui::Component;
using tavolin::ui::ComponentRow;

// Picks the text the table calls a caption by widget type; a component that is none of the first
// three is taken as a QPlainTextEdit, whose caption is its whole text.
QString CaptionOf(const QWidget* component)
{
    if (const auto* label = qobject_cast<const QLabel*>(component))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(component))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(component))
        return group->title();
    return qobject_cast<const QPlainTextEdit*>(component)->toPlainText();
}

// The next widget in the focus chain that is not one of component's own children.
const QWidget* NextAfter(const QWidget* component)
{
    QWidget* next = component->nextInFocusChain();
    // A radio group's own buttons sit in the focus chain after the group, so they are passed over
    // to reach the next component.
    while (component->isAncestorOf(next))
        next = next->nextInFocusChain();
    return next;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void hasFixedCaptionAndClientSize()
    {
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The title joins the product name, a v and the version macro at compile time.
        QCOMPARE(form.windowTitle(), QStringLiteral("Tavolin v" TAVOLIN_VERSION));
        const QSize client(tavolin::ui::kClientWidth, tavolin::ui::kClientHeight);
        // Size, minimum and maximum all equal the client size, so the window cannot be resized.
        QCOMPARE(form.size(), client);
        QCOMPARE(form.minimumSize(), client);
        QCOMPARE(form.maximumSize(), client);
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(ChosenPath(form).isEmpty());
        const auto* versions = ChildOf<TRadioGroup>(form, Component::RadioGroup1);
        QCOMPARE(versions->Count(), static_cast<int>(tavolin::ui::kVersionItems.size()));
        // The starting item is the one that VersionItemOf maps kInitialVersion to.
        QCOMPARE(versions->ItemIndex(), tavolin::ui::VersionItemOf(tavolin::kInitialVersion));
    }

    void componentsStandAsTheTableSays()
    {
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QWidget* previousStop = nullptr;
        // The rows are read in table order, which is also the expected tab order among the rows
        // that have a tab stop.
        for (const ComponentRow& row : tavolin::ui::kComponents) {
            const QWidget* component = ChildOf(form, row.component);
            const QRect at = component->geometry();
            const QString name = QString::fromUtf8(row.name);
            QCOMPARE(at.topLeft(), QPoint(row.at.left, row.at.top));
            // An auto-sized component with a caption takes its width from its one line of text, so
            // only a positive width inside the window is checked; with an empty caption it keeps
            // the table's size.
            if (row.autoSize && *row.caption != '\0') {  // as wide as its one line, inside the window
                QVERIFY2(at.width() > 0 && at.right() < tavolin::ui::kClientWidth, qPrintable(name));
            } else {
                QCOMPARE(at.size(), QSize(row.at.width, row.at.height));
            }
            QCOMPARE(CaptionOf(component), QString::fromUtf8(row.caption));
            QVERIFY2(component->isVisible() == row.visible, qPrintable(name));
            // A row without a tab stop still has its place, caption and visibility checked, but it
            // is not part of the chain.
            if (row.tabOrder == tavolin::ui::kNoTabStop)
                continue;
            // Each tab stop must come right after the previous one, not counting the children of
            // that previous component.
            if (previousStop != nullptr)
                QCOMPARE(NextAfter(previousStop), component);
            previousStop = component;
        }
    }
};

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
