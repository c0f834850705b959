// Running the conversion from the window: what the window shows and keeps afterwards.
#include "tests/support/ExpectedLog.h"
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

std::vector<std::string> LogLines(const TForm1& form)
{
    std::vector<std::string> lines;
    for (const QString& line : form.Memo1->toPlainText().split(u'\n'))
        lines.push_back(line.toStdString());
    return lines;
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

    // After a whole run of another file, so that every component's earlier state is
    // there to be replaced: what the run shows reaches Label3, RadioGroup1 and Memo1,
    // and the version read back from RadioGroup1 decides the copy.
    void runShowsCodecVersionAndLogInTheComponents()
    {
        const WmaFixture fixture = tavolin::test::VersionEightFixture();
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        QVERIFY(!PutFixture(form, WmaFixture(), QStringLiteral("earlier.wma")).isEmpty());
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
        const QString input = PutFixture(form, fixture);
        QVERIFY(!input.isEmpty());

        QTest::mouseClick(form.Button2, Qt::LeftButton);

        QCOMPARE(driver.Boxes().size(), 2);
        QCOMPARE(driver.Boxes().last().text, QStringLiteral("end"));
        QCOMPARE(driver.Boxes().last().icon, QMessageBox::NoIcon);
        QCOMPARE(form.Label3->text(), QString::fromStdString(fixture.codecName));
        QCOMPARE(form.RadioGroup1->ItemIndex(), 0);
        QVERIFY(LogLines(form) == tavolin::test::ExpectedLog(fixture));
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
};

QTEST_MAIN(RunningTest)
#include "RunningTest.moc"
