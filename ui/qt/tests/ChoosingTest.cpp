// Choosing the input: by dropping files on the window or through the open dialog.
#include "ui/qt/Unit1.h"
#include "ui/qt/tests/FormDriving.h"
#include "ui/qt/tests/ModalDriver.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The dialog lists and accepts only files that exist.
bool CreateEmptyFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

const QString kEarlier = QStringLiteral("/music/earlier.wma");

}  // namespace

class ChoosingTest : public QObject {
    Q_OBJECT

private slots:
    void dropTakesTheFirstFileAndRefusesOtherExtensions_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("refused");

        QTest::newRow("upper-case extension") << QStringList{"/music/SONG.WMA"} << false;
        QTest::newRow("non-ASCII name") << QStringList{"/音楽/曲.Wma"} << false;
        QTest::newRow("longer than 260") << QStringList{"/music/" + QString(300, u'x') + ".wma"} << false;
        QTest::newRow("extension after .wma") << QStringList{"/music/song.wma.bak"} << true;
        QTest::newRow("backslash ends the extension") << QStringList{"/music/D:\\a.wma\\song"} << true;
        QTest::newRow("colon ends the extension") << QStringList{"/music/a.wma:song"} << true;
        QTest::newRow("file in a folder named a.wma") << QStringList{"/music/a.wma/song"} << true;
        QTest::newRow("no extension") << QStringList{"/music/song"} << true;
        QTest::newRow("several files, first is .wma") << QStringList{"/music/first.wma", "/music/second.txt"} << false;
        QTest::newRow("several files, first is not") << QStringList{"/music/first.txt", "/music/second.wma"} << true;
    }

    void dropTakesTheFirstFileAndRefusesOtherExtensions()
    {
        QFETCH(QStringList, dropped);
        QFETCH(bool, refused);
        TForm1 form(tavolin::CodePage::Utf8);
        ModalDriver driver;
        driver.NoteWhileShown([&] { return form.Label1->text(); });
        QVERIFY(DropFiles(form, {kEarlier}));
        QCOMPARE(form.Label1->text(), kEarlier);

        QVERIFY(DropFiles(form, dropped));

        if (!refused) {
            QCOMPARE(form.Label1->text(), dropped.first());
            QVERIFY(driver.Boxes().isEmpty());
            return;
        }
        QVERIFY(form.Label1->text().isEmpty());  // the earlier path is gone as well
        QCOMPARE(driver.Boxes().size(), 1);
        const SeenBox& notice = driver.Boxes().first();
        QCOMPARE(notice.title, QStringLiteral("Tavolin"));
        QCOMPARE(notice.text, QStringLiteral("WMAじゃない"));
        QCOMPARE(notice.icon, QMessageBox::NoIcon);
        QCOMPARE(notice.buttons, QStringList{"OK"});
        QVERIFY(notice.centreOffset.manhattanLength() <= 2);
        QCOMPARE(notice.noted, dropped.first());  // the refused path is shown until the notice is answered
    }

    void dragIsTakenOnlyWhenItCarriesLocalFiles_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");

        QTest::newRow("local file") << QList<QUrl>{QUrl::fromLocalFile("/music/a.wma")} << QString() << true;
        QTest::newRow("web address then local file")
            << QList<QUrl>{QUrl("https://example.org/a.wma"), QUrl::fromLocalFile("/music/a.wma")} << QString() << true;
        QTest::newRow("web address only") << QList<QUrl>{QUrl("https://example.org/a.wma")} << QString() << false;
        QTest::newRow("plain text") << QList<QUrl>{} << QStringLiteral("/music/a.wma") << false;
    }

    void dragIsTakenOnlyWhenItCarriesLocalFiles()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        TForm1 form(tavolin::CodePage::Utf8);
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);

        QDragEnterEvent enter(QPoint(150, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &enter);

        QCOMPARE(enter.isAccepted(), taken);
    }

    void dialogConfirmSetsThePathWhateverItsExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("wma") << QStringLiteral("song.wma");
        QTest::newRow("other extension") << QStringLiteral("notes.txt");
    }

    void dialogConfirmSetsThePathWhateverItsExtension()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(CreateEmptyFile(path));
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        QStringList filters;
        driver.AnswerFileDialog([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            TypeFileName(dialog, path);
        });
        QVERIFY(DropFiles(form, {kEarlier}));

        QTest::mouseClick(form.Button1, Qt::LeftButton);

        QCOMPARE(driver.FileDialogsSeen(), 1);
        QCOMPARE(filters, QStringList{"wma(*.wma)"});
        QCOMPARE(form.Label1->text(), path);
        QVERIFY(driver.Boxes().isEmpty());
    }

    void dialogCancelChangesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("song.wma"));
        QVERIFY(CreateEmptyFile(path));
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        driver.AnswerFileDialog([&](QFileDialog& dialog) { TypeFileName(dialog, path, Qt::Key_Escape); });
        QVERIFY(DropFiles(form, {kEarlier}));

        QTest::mouseClick(form.Button1, Qt::LeftButton);

        QCOMPARE(driver.FileDialogsSeen(), 1);
        QCOMPARE(form.Label1->text(), kEarlier);
        QVERIFY(driver.Boxes().isEmpty());
    }
};

QTEST_MAIN(ChoosingTest)
#include "ChoosingTest.moc"
