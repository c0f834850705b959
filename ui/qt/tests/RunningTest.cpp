// Running the conversion from the window: what the window shows and keeps afterwards.
#include "tests/support/ExpectedLog.h"
#include "tests/support/LongInput.h"
#include "tests/support/WmaFixture.h"
#include "texts/Product.h"
#include "ui/qt/RadioGroup.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/tests/FormDriving.h"
#include "ui/qt/tests/ModalDriver.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using tavolin::test::WmaFixture;
using tavolin::ui::Component;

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

// The percentage a caption shows during a run, or -1 for the caption without one.
int CaptionPercent(const QString& caption)
{
    for (int percent = 0; percent <= 100; ++percent)
        if (caption == QString::fromStdString(tavolin::ProgressCaption(percent)))
            return percent;
    return -1;
}

std::vector<std::string> LogLines(const TForm1& form)
{
    std::vector<std::string> lines;
    for (const QString& line : ChildOf<QPlainTextEdit>(form, Component::Memo1)->toPlainText().split(u'\n'))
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

        QVERIFY(RunToItsEnd(form));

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
        QVERIFY(RunToItsEnd(form));
        QCOMPARE(ChildOf<TRadioGroup>(form, Component::RadioGroup1)->ItemIndex(), 1);
        const QString input = PutFixture(form, fixture);
        QVERIFY(!input.isEmpty());

        QVERIFY(RunToItsEnd(form));

        QCOMPARE(driver.Boxes().size(), 2);
        QCOMPARE(driver.Boxes().last().text, QStringLiteral("end"));
        QCOMPARE(driver.Boxes().last().icon, QMessageBox::NoIcon);
        QCOMPARE(ChildOf<QLabel>(form, Component::Label3)->text(), QString::fromStdString(fixture.codecName));
        QCOMPARE(ChildOf<TRadioGroup>(form, Component::RadioGroup1)->ItemIndex(), 0);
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

        QVERIFY(RunToItsEnd(form));

        QCOMPARE(driver.Boxes().size(), 1);
        QCOMPARE(driver.Boxes().first().text, QStringLiteral("end"));
        QCOMPARE(ReadFile(output).mid(56), Bytes(fixture.ExpectedBlocks()));
    }

    // Under a Shift-JIS code page every text holding path or codec bytes is decoded as Label1
    // decodes the path: the error report and the codec name show "ソ", not replacement characters.
    // A run that lasts: the window draws its rising percentage, takes no click or drop,
    // and after it shows its one notice with the caption as it was.
    void longRunShowsItsProgressAndTakesNoInput()
    {
        const QString input = dir_.filePath(QStringLiteral("long.wma"));
        tavolin::test::WriteLongInput(QFile::encodeName(input).toStdString(), 0xF0000000);
        const auto removeInput = qScopeGuard([&] { QFile::remove(input); });
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        QVERIFY(DropFiles(form, {input}));
        QSignalSpy captions(&form, &QWidget::windowTitleChanged);

        auto* browse = ChildOf<QPushButton>(form, Component::Button1);
        auto* run = ChildOf<QPushButton>(form, Component::Button2);
        QTest::mouseClick(run, Qt::LeftButton);
        QVERIFY(!browse->isEnabled());
        QVERIFY(!run->isEnabled());
        QVERIFY(!DropFiles(form, {dir_.filePath(QStringLiteral("other.wma"))}));
        QTest::mouseClick(run, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return run->isEnabled(); }, 120000));

        std::vector<int> percents;
        for (const QList<QVariant>& caption : captions)
            percents.push_back(CaptionPercent(caption.first().toString()));
        QVERIFY(percents.size() >= 3);
        QCOMPARE(percents.back(), -1);
        percents.pop_back();
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        QVERIFY(percents.front() < percents.back());
        QCOMPARE(driver.Boxes().size(), 1);
        QCOMPARE(driver.Boxes().first().text, QStringLiteral("音声データがありません"));
        QCOMPARE(ChosenPath(form), QFile::encodeName(input));
    }

    // Closing the window during a run cancels it: no notice, the earlier output as it
    // was, and the window closes, which ends the program.
    void closingDuringARunCancelsItAndLeavesTheFolder()
    {
        QTemporaryDir folder;
        const QString input = folder.filePath(QStringLiteral("long.wma"));
        tavolin::test::WriteLongInput(QFile::encodeName(input).toStdString(), 0xF0000000);
        const QByteArray earlier = "earlier output";
        QVERIFY(WriteFile(QFile::encodeName(folder.filePath(QStringLiteral("long__wma.wav"))), earlier));
        TForm1 form(tavolin::CodePage::Utf8);
        form.show();
        ModalDriver driver;
        QVERIFY(DropFiles(form, {input}));

        QTest::mouseClick(ChildOf(form, Component::Button2), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return CaptionPercent(form.windowTitle()) > 0; }, 60000));
        QVERIFY(!form.close());
        QVERIFY(QTest::qWaitFor([&] { return form.isHidden(); }, 60000));

        QVERIFY(driver.Boxes().isEmpty());
        QCOMPARE(form.windowTitle(), QString::fromUtf8(tavolin::kVersionCaption));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"long.wma", "long__wma.wav"}));
        QCOMPARE(ReadFile(QFile::encodeName(folder.filePath(QStringLiteral("long__wma.wav")))), earlier);
    }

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

        QVERIFY(RunToItsEnd(form));

        QCOMPARE(driver.Boxes().size(), 1);
        QCOMPARE(driver.Boxes().first().text,
                 QStringLiteral("ファイル ") + dir_.path() + QStringLiteral("/ソ__wma.wav を作成できません."));
        QCOMPARE(ChildOf<QLabel>(form, Component::Label3)->text(), QStringLiteral("Windows Media Audio 9 ソ"));
    }
};

QTEST_MAIN(RunningTest)
#include "RunningTest.moc"
