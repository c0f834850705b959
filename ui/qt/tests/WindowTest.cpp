// The window's fixed shape and the components a run uses but nobody sees.
#include "conversion/Version.h"
#include "ui/qt/PathLabel.h"
#include "ui/qt/RadioGroup.h"
#include "ui/qt/Unit1.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void hasFixedCaptionAndClientSizeWithHiddenComponentsBelowIt()
    {
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QCOMPARE(form.windowTitle(), QStringLiteral("Tavolin v" TAVOLIN_VERSION));
        QCOMPARE(form.size(), QSize(389, 96));
        QCOMPARE(form.minimumSize(), QSize(389, 96));
        QCOMPARE(form.maximumSize(), QSize(389, 96));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));

        QCOMPARE(form.Memo1->geometry(), QRect(32, 120, 113, 41));
        QCOMPARE(form.RadioGroup1->geometry(), QRect(200, 120, 105, 41));
        QVERIFY(!form.Memo1->isVisible());
        QVERIFY(!form.RadioGroup1->isVisible());

        QCOMPARE(form.Label1->geometry(), QRect(20, 16, 269, 12));
        QVERIFY(form.Label1->Path().empty());
        QVERIFY(form.Label1->text().isEmpty());
        QVERIFY(form.Label3->text().isEmpty());
        QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
    }
};

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
