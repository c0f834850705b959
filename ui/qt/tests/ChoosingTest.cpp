// Choosing the input: by dropping files on the window or through the open dialog.
#include "ui/qt/StartUp.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/tests/FormDriving.h"
#include "ui/qt/tests/ModalDriver.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using tavolin::ui::Component;

// The dialog lists and accepts only files that exist.
bool CreateEmptyFile(const QString& path)
{
    // QFile::open with WriteOnly creates the file when it is missing and fails when the folder
    // cannot be written; the QFile closes on return, which leaves the file empty.
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// A path the window is given before the drop under test, so that each test sees whether a later
// drop replaces it or clears it; it need not exist, since a drop is taken without looking at the
// disk.
const QString kEarlier = QStringLiteral("/music/earlier.wma");

}  // namespace

// Each slot builds its own TForm1 and, where boxes or dialogs can open, a ModalDriver, so that no
// modal window waits for a user and no state passes from one slot to the next.
class ChoosingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // With this style every button box asks for icons, so a box that shows none has taken them
        // off itself; QApplication owns the style from here on.
        QApplication::setStyle(new ButtonIconsStyle);
    }

    // Which file of a drop comes first, and the notice's box: the rule itself is the form model's.
    void dropTakesTheFirstFileAndShowsTheNoticeBox_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("refused");

        // The extension is compared without regard to case, and a non-ASCII path must come back
        // unchanged through encodeName.
        QTest::newRow("non-ASCII name") << QStringList{"/音楽/曲.Wma"} << false;
        QTest::newRow("several files, first is .wma") << QStringList{"/music/first.wma", "/music/second.txt"} << false;
        // Only the first file of a drop is judged, so a .wma further down the list does not save
        // the drop.
        QTest::newRow("several files, first is not") << QStringList{"/music/first.txt", "/music/second.wma"} << true;
    }

    void dropTakesTheFirstFileAndShowsTheNoticeBox()
    {
        QFETCH(QStringList, dropped);
        QFETCH(bool, refused);
        TForm1 form(tavolin::CodePage::Utf8);
        ModalDriver driver;
        // The note runs while the notice is up, so it records the path the window holds at that
        // moment, as text.
        driver.NoteWhileShown([&] { return QFile::decodeName(ChosenPath(form)); });
        // Starting from a held path lets a refused drop show that it clears that path rather than
        // keeping it.
        QVERIFY(DropFiles(form, {kEarlier}));
        QCOMPARE(ChosenPath(form), QFile::encodeName(kEarlier));

        QVERIFY(DropFiles(form, dropped));

        if (!refused) {
            QCOMPARE(ChosenPath(form), QFile::encodeName(dropped.first()));
            QVERIFY(driver.Boxes().isEmpty());
            return;
        }
        QVERIFY(ChosenPath(form).isEmpty());  // the earlier path is gone as well
        QCOMPARE(driver.Boxes().size(), 1);
        const SeenBox& notice = driver.Boxes().first();
        QCOMPARE(notice.title, QStringLiteral("Tavolin"));
        QCOMPARE(notice.text, QStringLiteral("WMAじゃない"));
        QCOMPARE(notice.icon, QMessageBox::NoIcon);
        QCOMPARE(notice.buttons, QStringList{"OK"});
        QVERIFY(!notice.buttonIcons);
        // Centred on the screen's available area, allowing two pixels in all for rounding.
        QVERIFY(notice.centreOffset.manhattanLength() <= 2);
        QCOMPARE(notice.noted, dropped.first());  // the refused path is shown until the notice is answered
    }

    void dropTakesThePathsBytesAsTheyCame_data()
    {
        QTest::addColumn<bool>("shiftJis");  // the code page: CP932, else UTF-8
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("shown");

        // The bytes held are the same under both code pages; only the text Label1 shows depends on
        // how they are decoded.
        QTest::newRow("Shift-JIS name, no valid UTF-8")
            << false << QByteArray("file:///music/%83%5C.wma\r\n") << QByteArray("/music/\x83\x5c.wma")
            << QStringLiteral("/music/\uFFFD\\.wma");
        QTest::newRow("Shift-JIS name under CP932")
            << true << QByteArray("file:///music/%83%5C.wma\r\n") << QByteArray("/music/\x83\x5c.wma")
            << QStringLiteral("/music/ソ.wma");
        // In a text/uri-list, lines that begin with # are comments and are skipped, the host
        // localhost names this machine, and %20 decodes to a space.
        QTest::newRow("comment line, then localhost")
            << false << QByteArray("# from a file manager\r\nfile://localhost/music/a%20b.wma\r\n")
            << QByteArray("/music/a b.wma") << QStringLiteral("/music/a b.wma");
        // The entry with another host is skipped and the next one is taken, even in its short
        // file: form and without a closing CRLF.
        QTest::newRow("another machine's file is skipped")
            << false << QByteArray("file://elsewhere/music/x.wma\r\nfile:/music/y.wma") << QByteArray("/music/y.wma")
            << QStringLiteral("/music/y.wma");
    }

    void dropTakesThePathsBytesAsTheyCame()
    {
        QFETCH(bool, shiftJis);
        QFETCH(QByteArray, uriList);
        QFETCH(QByteArray, path);
        QFETCH(QString, shown);
        // The code page changes only how Label1 decodes the bytes, not the bytes the window keeps.
        TForm1 form(shiftJis ? tavolin::CodePage::Cp932 : tavolin::CodePage::Utf8);
        ModalDriver driver;

        QVERIFY(DropUriList(form, uriList));

        QCOMPARE(ChosenPath(form), path);
        QCOMPARE(ChildOf<QLabel>(form, Component::Label1)->text(), shown);
        QVERIFY(driver.Boxes().isEmpty());
    }

    void commandLineFileIsTakenAsADrop_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("refused");

        // With no arguments the path stays empty and no box opens.
        QTest::newRow("none") << QByteArrayList{} << QByteArray() << false;
        QTest::newRow("first of several") << QByteArrayList{"/music/a.wma", "/music/b.txt"} << QByteArray("/music/a.wma")
                                          << false;
        // An upper-case extension is accepted, and the bytes, which are not valid text, are
        // compared one for one.
        QTest::newRow("name that is no text") << QByteArrayList{"/music/\x83\x5c.WMA"}
                                              << QByteArray("/music/\x83\x5c.WMA") << false;
        QTest::newRow("first is not .wma") << QByteArrayList{"/music/a.txt", "/music/b.wma"} << QByteArray() << true;
    }

    void commandLineFileIsTakenAsADrop()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, path);
        QFETCH(bool, refused);
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        // Poll answers only a modal window that is visible.
        ModalDriver driver;
        std::vector<std::string> given;
        for (const QByteArray& argument : arguments)
            given.push_back(argument.toStdString());

        form.TakeCommandLine(given);
        // As DropData does after a drop, this delivers what the window posted while taking the
        // command line, so the path is set before the checks.
        QCoreApplication::sendPostedEvents();

        QCOMPARE(ChosenPath(form), path);
        QCOMPARE(driver.Boxes().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(driver.Boxes().first().text, QStringLiteral("WMAじゃない"));
    }

    void longPathIsShownElidedAtItsStart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("cutAtFolder");

        QTest::newRow("fits") << QStringLiteral("/music/song.wma") << false << false;
        // Sixty x's make the path too wide for the label, and the cut falls before a folder
        // separator; in the next row the eighty y's put the cut inside the file name.
        QTest::newRow("deep folders") << "/home/" + QString(60, u'x') + "/folder/song.wma" << true << true;
        QTest::newRow("long file name") << "/music/" + QString(80, u'y') + ".wma" << true << false;
    }

    void longPathIsShownElidedAtItsStart()
    {
        QFETCH(QString, path);
        QFETCH(bool, elided);
        QFETCH(bool, cutAtFolder);
        TForm1 form(tavolin::CodePage::Utf8);

        QVERIFY(DropFiles(form, {path}));

        const auto* label = ChildOf<QLabel>(form, Component::Label1);
        const QString shown = label->text();
        QCOMPARE(ChosenPath(form), QFile::encodeName(path));
        // However it is shown, the tooltip carries the whole path.
        QCOMPARE(label->toolTip(), path);
        // The shown text fits inside the label's contents, so nothing is clipped past the
        // ellipsis.
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
        if (!elided) {
            QCOMPARE(shown, path);
            return;
        }
        QVERIFY(shown.startsWith(u'…'));
        // After the ellipsis comes an unchanged tail of the path, so its end, the file name side,
        // is what stays visible.
        QVERIFY(path.endsWith(shown.mid(1)));
        // The character after the ellipsis is a separator exactly when the cut fell at a folder
        // boundary.
        QCOMPARE(shown.at(1) == u'/', cutAtFolder);
    }

    void dragIsTakenOnlyWhenItCarriesLocalFiles_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");

        QTest::newRow("local file") << QList<QUrl>{QUrl::fromLocalFile("/music/a.wma")} << QString() << true;
        // One local file among the URLs is enough for the drag to be taken.
        QTest::newRow("web address then local file")
            << QList<QUrl>{QUrl("https://example.org/a.wma"), QUrl::fromLocalFile("/music/a.wma")} << QString() << true;
        QTest::newRow("web address only") << QList<QUrl>{QUrl("https://example.org/a.wma")} << QString() << false;
        // Plain text is refused even when it reads as a path.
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

        // Only the enter event is sent, so this checks taking the drag and not what a drop would
        // do.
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
        // The answer runs once the dialog is up; it records the filters, then types the path and
        // presses Return.
        driver.AnswerFileDialog([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            TypeFileName(dialog, path);
        });
        // Confirming must replace a path the window already holds.
        QVERIFY(DropFiles(form, {kEarlier}));

        QTest::mouseClick(ChildOf(form, Component::Button1), Qt::LeftButton);

        QCOMPARE(driver.FileDialogsSeen(), 1);
        QCOMPARE(filters, QStringList{"wma(*.wma)"});
        // Unlike a drop, a file chosen in the dialog is taken whatever its extension, and no
        // notice is shown.
        QCOMPARE(ChosenPath(form), QFile::encodeName(path));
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
        // Escape cancels with the typed path still in the name box, so a cancel that took the
        // typed text would show up as a changed path.
        driver.AnswerFileDialog([&](QFileDialog& dialog) { TypeFileName(dialog, path, Qt::Key_Escape); });
        QVERIFY(DropFiles(form, {kEarlier}));

        QTest::mouseClick(ChildOf(form, Component::Button1), Qt::LeftButton);

        QCOMPARE(driver.FileDialogsSeen(), 1);
        QCOMPARE(ChosenPath(form), QFile::encodeName(kEarlier));
        QVERIFY(driver.Boxes().isEmpty());
    }

    // Last: the translations stay loaded for the rest of the program.
    void dialogSpeaksJapaneseAndKeepsItsFilter()
    {
        // Qt's own dialog texts come from these translations, which is why the Cancel button reads
        // in Japanese below.
        tavolin::ui::LoadQtTranslations();
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        QString cancel;
        QStringList filters;
        driver.AnswerFileDialog([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            // When no button box is found, cancel stays empty and the comparison below fails.
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            // Rejecting leaves the window's path as it was.
            dialog.reject();
        });

        QTest::mouseClick(ChildOf(form, Component::Button1), Qt::LeftButton);

        QCOMPARE(driver.FileDialogsSeen(), 1);
        QCOMPARE(cancel, QStringLiteral("キャンセル"));
        QCOMPARE(filters, QStringList{"wma(*.wma)"});
    }
};

// QTEST_MAIN makes the QApplication and runs the slots in the order they are declared; the moc
// include is needed because the Q_OBJECT class sits in this .cpp file.
QTEST_MAIN(ChoosingTest)
#include "ChoosingTest.moc"
