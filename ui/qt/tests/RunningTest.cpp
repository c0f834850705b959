// Running the conversion from the window: what the window shows and keeps afterwards.
#include "tests/support/WmaFixture.h"
#include "ui/qt/RadioGroup.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/tests/FormDriving.h"
#include "ui/qt/tests/ModalDriver.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using tavolin::test::WmaFixture;
Q_DECLARE_METATYPE(WmaFixture)

namespace {

// Files by their paths' bytes, which need not be valid text.
bool WriteFile(const QByteArray& path, const QByteArray& bytes)
{
    std::FILE* file = std::fopen(path.constData(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, bytes.size(), file) == static_cast<size_t>(bytes.size());
    return std::fclose(file) == 0 && written;
}

QByteArray ReadFile(const QByteArray& path)
{
    QByteArray bytes;
    if (std::FILE* file = std::fopen(path.constData(), "rb")) {
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.append(chunk, static_cast<qsizetype>(got));
        std::fclose(file);
    }
    return bytes;
}

QByteArray Bytes(const tavolin::test::ByteVector& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QStringList LogLines(const TForm1& form)
{
    return form.Memo1->toPlainText().split(u'\n');
}

QStringList ExpectedLog(const WmaFixture& f)
{
    return {
        QStringLiteral("size %1").arg(f.Build().size()),
        QStringLiteral("byte/frame %1").arg(f.blockSize),
        QStringLiteral("byte/sec %1 %2").arg(f.avgBytesPerSec).arg(QString::number(f.avgBytesPerSec, 16).toUpper()),
        QStringLiteral("Start Add %1").arg(f.DataStart()),
        QStringLiteral("cnt %1").arg(f.blocks),
        QStringLiteral("mode %1 sampling %2 bpsample %3").arg(f.channels).arg(f.samplesPerSec).arg(f.bitsPerSample),
    };
}

}  // namespace

class RunningTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // Writes the fixture as name (song.wma unless told) and drops it on the window.
    QString PutFixture(TForm1& form, const WmaFixture& fixture, const QString& name = QStringLiteral("song.wma"))
    {
        const QString path = dir_.filePath(name);
        if (!WriteFile(QFile::encodeName(path), Bytes(fixture.Build())) || !DropFiles(form, {path}))
            return {};
        return path;
    }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new ButtonIconsStyle);
    }

    void init()
    {
        QFile::remove(dir_.filePath(QStringLiteral("song__wma.wav")));
    }

    void runWithoutAPathReportsTheOpenError()
    {
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;

        QTest::mouseClick(form.Button2, Qt::LeftButton);

        QCOMPARE(driver.Boxes().size(), 1);
        const SeenBox& report = driver.Boxes().first();
        QCOMPARE(report.title, QStringLiteral("Tavolin"));
        QCOMPARE(report.text, QStringLiteral("ファイル  は開けません."));
        QCOMPARE(report.icon, QMessageBox::Critical);
        QCOMPARE(report.buttons, QStringList{"OK"});
        QVERIFY(!report.buttonIcons);
        QVERIFY(report.centreOffset.manhattanLength() <= 2);
        QVERIFY(form.isEnabled());
    }

    void runConvertsAndShowsCodecVersionAndLog_data()
    {
        QTest::addColumn<WmaFixture>("fixture");
        QTest::addColumn<int>("version");

        WmaFixture nine;
        QTest::newRow("version 9") << nine << 1;
        QTest::newRow("version 7(8)") << tavolin::test::VersionEightFixture() << 0;
    }

    void runConvertsAndShowsCodecVersionAndLog()
    {
        QFETCH(WmaFixture, fixture);
        QFETCH(int, version);
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        const QString input = PutFixture(form, fixture);
        QVERIFY(!input.isEmpty());
        form.RadioGroup1->SetItemIndex(1 - version);

        QTest::mouseClick(form.Button2, Qt::LeftButton);

        QCOMPARE(driver.Boxes().size(), 1);
        QCOMPARE(driver.Boxes().first().text, QStringLiteral("end"));
        QCOMPARE(driver.Boxes().first().icon, QMessageBox::NoIcon);
        QCOMPARE(form.Label3->text(), QString::fromStdString(fixture.codecName));
        QCOMPARE(form.RadioGroup1->ItemIndex(), version);
        QCOMPARE(LogLines(form), ExpectedLog(fixture));
        const QByteArray output = ReadFile(QFile::encodeName(dir_.filePath(QStringLiteral("song__wma.wav"))));
        QCOMPARE(output.size(), 56 + Bytes(fixture.ExpectedBlocks()).size());
        QVERIFY(output.startsWith("RIFF"));
        QCOMPARE(output.mid(56), Bytes(fixture.ExpectedBlocks()));
        QCOMPARE(ChosenPath(form), QFile::encodeName(input));
    }

    void runConvertsADroppedNameThatIsNoText()
    {
        const WmaFixture fixture;
        const QByteArray folder = QFile::encodeName(dir_.path());
        const QByteArray input = folder + "/\x83\x5c.wma";  // Shift-JIS bytes, no valid UTF-8
        const QByteArray output = folder + "/\x83\x5c__wma.wav";
        // The temporary folder cannot remove what it cannot name as text.
        const auto removeBoth = qScopeGuard([&] {
            std::remove(input.constData());
            std::remove(output.constData());
        });
        QVERIFY(WriteFile(input, Bytes(fixture.Build())));
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        QVERIFY(DropUriList(form, "file://" + input.toPercentEncoding("/") + "\r\n"));
        QCOMPARE(ChosenPath(form), input);

        QTest::mouseClick(form.Button2, Qt::LeftButton);

        QCOMPARE(driver.Boxes().size(), 1);
        QCOMPARE(driver.Boxes().first().text, QStringLiteral("end"));
        QCOMPARE(ReadFile(output).mid(56), Bytes(fixture.ExpectedBlocks()));
    }

    // Under a Shift-JIS code page every text holding path or codec bytes is decoded as Label1
    // decodes the path: the error report and the codec name show "ソ", not replacement characters.
    void textsHoldingPathOrCodecBytesAreDecodedWithTheCodePage()
    {
        WmaFixture fixture;
        fixture.codecName = "Windows Media Audio 9 \x83\x5c";
        const QByteArray folder = QFile::encodeName(dir_.path());
        const QByteArray input = folder + "/\x83\x5c.wma";
        const QByteArray output = folder + "/\x83\x5c__wma.wav";
        const auto removeBoth = qScopeGuard([&] {
            std::remove(input.constData());
            ::rmdir(output.constData());
        });
        QVERIFY(WriteFile(input, Bytes(fixture.Build())));
        QVERIFY(::mkdir(output.constData(), 0755) == 0);  // the output cannot be made: the report names it
        TForm1 form(tavolin::CodePage::Cp932);
        form.show();
        ModalDriver driver;
        QVERIFY(DropUriList(form, "file://" + input.toPercentEncoding("/") + "\r\n"));

        QTest::mouseClick(form.Button2, Qt::LeftButton);

        QCOMPARE(driver.Boxes().size(), 1);
        QCOMPARE(driver.Boxes().first().text,
                 QStringLiteral("ファイル ") + dir_.path() + QStringLiteral("/ソ__wma.wav を作成できません."));
        QCOMPARE(form.Label3->text(), QStringLiteral("Windows Media Audio 9 ソ"));
    }

    void runWithoutFormatRecordStopsAfterTwoLogLines()
    {
        WmaFixture fixture;
        fixture.formatAt.reset();
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        // A full run first, so that its log is there to be replaced.
        QVERIFY(!PutFixture(form, WmaFixture(), QStringLiteral("earlier.wma")).isEmpty());
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QVERIFY(!PutFixture(form, fixture).isEmpty());

        QTest::mouseClick(form.Button2, Qt::LeftButton);

        QCOMPARE(driver.Boxes().size(), 2);
        QCOMPARE(driver.Boxes().last().text, QStringLiteral("音声情報が見つかりません"));
        QCOMPARE(driver.Boxes().last().icon, QMessageBox::NoIcon);
        QCOMPARE(LogLines(form), ExpectedLog(fixture).mid(0, 2));
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("song__wma.wav"))));
    }

    void codecNameStaysWhileAnotherFileIsChosen()
    {
        const WmaFixture fixture;
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        QVERIFY(!PutFixture(form, fixture).isEmpty());
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.Label3->text(), QString::fromStdString(fixture.codecName));

        QVERIFY(DropFiles(form, {dir_.filePath(QStringLiteral("other.wma"))}));
        QCOMPARE(form.Label3->text(), QString::fromStdString(fixture.codecName));
        QVERIFY(DropFiles(form, {dir_.filePath(QStringLiteral("other.txt"))}));
        QCOMPARE(form.Label3->text(), QString::fromStdString(fixture.codecName));
        driver.AnswerFileDialog([&](QFileDialog& dialog) {
            TypeFileName(dialog, dir_.filePath(QStringLiteral("song.wma")));
        });
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(driver.FileDialogsSeen(), 1);
        QCOMPARE(form.Label3->text(), QString::fromStdString(fixture.codecName));
    }
};

QTEST_MAIN(RunningTest)
#include "RunningTest.moc"
