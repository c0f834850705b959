// The window's rules without a toolkit: the form model over a view that records
// what each window would show.
#include "tests/support/ExpectedLog.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"
#include "texts/Messages.h"
#include "ui/DropRule.h"
#include "ui/FormModel.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace tavolin::ui {
namespace {

using Lines = std::vector<std::string>;
using tavolin::test::WmaFixture;

// Keeps each component's state as a window would and records the calls that show
// something; fault names the call that throws instead.
class FakeView : public FormView {
public:
    void AcceptDrops() override { Call("accept drops"); }
    std::string PathCaption() const override { return path; }
    void SetPathCaption(const std::string& text) override
    {
        Call("path " + text);
        path = text;
    }
    void SetCodecCaption(const std::string& name) override
    {
        Call("codec " + name);
        codec = name;
    }
    int VersionItem() const override { return noItemChecked ? -1 : version; }
    void SetVersionItem(int index) override
    {
        Call("version " + std::to_string(index));
        version = index;
    }
    void ClearLog() override
    {
        Call("clear");
        log.clear();
    }
    void AppendLog(const std::string& line) override
    {
        Call("log");
        log.push_back(line);
    }
    void ShowNotice(const std::string& text) override { Call("notice " + text + " over " + path); }
    void ShowErrorReport(const std::string& report) override { reports.push_back(report); }
    bool ShowProgress(int percent) override
    {
        progress.push_back(percent);
        return !closing;
    }
    std::optional<std::string> ExecuteOpenDialog(const DialogFilter& filter) override
    {
        Call(std::string("dialog ") + filter.shown + " " + filter.pattern);
        return answer;
    }

    std::string path;
    std::string codec;
    int version = VersionItemOf(kInitialVersion);
    bool noItemChecked = false;  // RadioGroup1 reads back -1, whatever was set
    Lines log;
    Lines calls;
    Lines reports;
    std::vector<int> progress;
    bool closing = false;  // the window's answer to a progress report
    std::optional<std::string> answer;  // the open dialog's: a confirmed path, or cancelled
    std::string fault;                  // a call's first word, or the whole call, that throws

private:
    void Call(const std::string& call)
    {
        if (!fault.empty() && (call == fault || call.rfind(fault + " ", 0) == 0))
            throw PlatformError(ErrorKind::Write, "fault at " + call);
        calls.push_back(call);
    }
};

struct WmaPathCase : tavolin::test::NamedCase {
    std::string path;
    CodePage codePage;
    bool wma;
};

class WmaPathTest : public testing::TestWithParam<WmaPathCase> {};

TEST_P(WmaPathTest, IsTheExtensionLowerCasedAsWma)
{
    const WmaPathCase& row = GetParam();
    EXPECT_EQ(IsWmaPath(row.path, row.codePage), row.wma);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WmaPathTest,
    testing::Values(WmaPathCase{"LowerCase", "/music/song.wma", CodePage::Utf8, true},
                    WmaPathCase{"UpperCase", "C:\\music\\SONG.WMA", CodePage::Utf8, true},
                    WmaPathCase{"NonAsciiName", "/音楽/曲.Wma", CodePage::Utf8, true},
                    WmaPathCase{"LongerThan260", "/music/" + std::string(300, 'x') + ".wma", CodePage::Utf8, true},
                    WmaPathCase{"ShiftJisTrailBackslash", "/music/\x83\x5c.wma", CodePage::Cp932, true},
                    WmaPathCase{"FullWidthLetters", "/music/song.ｗｍａ", CodePage::Utf8, false},
                    WmaPathCase{"ExtensionAfterWma", "/music/song.wma.bak", CodePage::Utf8, false},
                    WmaPathCase{"LongerExtension", "/music/song.wmav", CodePage::Utf8, false},
                    WmaPathCase{"OtherExtension", "/music/song.wmv", CodePage::Utf8, false},
                    WmaPathCase{"BackslashEndsTheExtension", "/music/D:\\a.wma\\song", CodePage::Utf8, false},
                    WmaPathCase{"FolderNamedAWma", "D:\\a.wma\\song", CodePage::Utf8, false},
                    WmaPathCase{"SlashEndsTheExtension", "/music/a.wma/song", CodePage::Utf8, false},
                    WmaPathCase{"ColonEndsTheExtension", "C:\\music\\a.wma:song", CodePage::Utf8, false},
                    WmaPathCase{"NoExtension", "/music/song", CodePage::Utf8, false},
                    WmaPathCase{"Empty", "", CodePage::Utf8, false}),
    tavolin::test::CaseName);

const std::string kEarlier = "/music/earlier.wma";

// A form that already shows an earlier path, with the calls that showed it forgotten.
template <typename Row>
class AfterAnEarlierDrop : public testing::TestWithParam<Row> {
protected:
    AfterAnEarlierDrop()
    {
        model.WMDropFiles({kEarlier});
        view.calls.clear();
    }

    FakeView view;
    FormModel model{view, CodePage::Utf8};
};

struct DropCase : tavolin::test::NamedCase {
    Lines dropped;
    Lines calls;  // what the drop shows, after the earlier path
    std::string path;
};

using DropTest = AfterAnEarlierDrop<DropCase>;

// A refused file is shown until its notice is answered, and then the path is empty:
// the earlier one is gone as well.
TEST_P(DropTest, TakesTheFirstFileAndRefusesOneThatIsNotWma)
{
    const DropCase& row = this->GetParam();

    model.WMDropFiles(row.dropped);

    EXPECT_EQ(view.calls, row.calls);
    EXPECT_EQ(view.path, row.path);
    EXPECT_TRUE(view.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    testing::Values(DropCase{"Wma", {"/music/a.WMA"}, {"path /music/a.WMA"}, "/music/a.WMA"},
                    DropCase{"NotWma", {"/music/a.txt"}, {"path /music/a.txt", "notice WMAじゃない over /music/a.txt", "path "}, ""},
                    DropCase{"SeveralFirstIsWma", {"/music/a.wma", "/music/b.txt"}, {"path /music/a.wma"}, "/music/a.wma"},
                    DropCase{"SeveralFirstIsNot",
                             {"/music/a.txt", "/music/b.wma"},
                             {"path /music/a.txt", "notice WMAじゃない over /music/a.txt", "path "},
                             ""},
                    DropCase{"NoFile", {}, {}, kEarlier}),
    tavolin::test::CaseName);

struct DialogCase : tavolin::test::NamedCase {
    std::optional<std::string> answer;
    std::string path;
};

using DialogTest = AfterAnEarlierDrop<DialogCase>;

// The dialog offers the one wma filter; a confirmed file of any extension becomes the path.
TEST_P(DialogTest, ConfirmedFileBecomesThePathAndCancelChangesNothing)
{
    const DialogCase& row = this->GetParam();
    view.answer = row.answer;

    model.Button1Click();

    Lines calls = {"dialog wma(*.wma) *.wma"};
    if (row.answer)
        calls.push_back("path " + *row.answer);
    EXPECT_EQ(view.calls, calls);
    EXPECT_EQ(view.path, row.path);
    EXPECT_TRUE(view.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, DialogTest,
                         testing::Values(DialogCase{"Wma", "/music/song.wma", "/music/song.wma"},
                                         DialogCase{"OtherExtension", "/music/notes.txt", "/music/notes.txt"},
                                         DialogCase{"Cancelled", std::nullopt, kEarlier}),
                         tavolin::test::CaseName);

WmaFixture WithoutFormat()
{
    WmaFixture fixture;
    fixture.formatAt.reset();
    return fixture;
}

struct RunCase : tavolin::test::NamedCase {
    WmaFixture fixture;
    const char* notice;
    std::size_t logLines;
    int version;  // the selector's afterwards
};

class RunTest : public testing::TestWithParam<RunCase> {};

// After a whole run of another file: the log is replaced, the version goes round
// through the selector, the codec name and the notice are shown, the path stays.
TEST_P(RunTest, ShowsTheNoticeCodecVersionAndLog)
{
    const RunCase& row = GetParam();
    tavolin::test::TempDir dir;
    FakeView view;
    FormModel model(view, CodePage::Utf8);
    const WmaFixture earlier = tavolin::test::VersionEightFixture();
    tavolin::test::WriteFile(dir.File("earlier.wma"), earlier.Build());
    model.WMDropFiles({dir.File("earlier.wma")});
    model.Button2Click();
    ASSERT_EQ(view.version, 0);
    view.version = 1 - row.version;  // the run must set it, whatever stands
    tavolin::test::WriteFile(dir.File("song.wma"), row.fixture.Build());
    model.WMDropFiles({dir.File("song.wma")});
    view.calls.clear();

    model.Button2Click();

    const Lines log = tavolin::test::ExpectedLog(row.fixture);
    EXPECT_EQ(view.log, Lines(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(row.logLines)));
    EXPECT_EQ(view.version, row.version);
    EXPECT_EQ(view.codec, row.fixture.codecName);
    EXPECT_EQ(view.calls.back(), "notice " + std::string(row.notice) + " over " + dir.File("song.wma"));
    EXPECT_EQ(view.path, dir.File("song.wma"));
    EXPECT_TRUE(view.reports.empty());
    const bool converted = row.logLines == log.size();
    ASSERT_EQ(std::filesystem::exists(dir.File("song__wma.wav")), converted);
    if (converted) {
        const auto wave = tavolin::test::ReadFile(dir.File("song__wma.wav"));
        EXPECT_EQ(tavolin::test::ByteVector(wave.begin() + 56, wave.end()), row.fixture.ExpectedBlocks());
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunTest,
                         testing::Values(RunCase{"VersionNine", WmaFixture(), "end", 6, 1},
                                         RunCase{"VersionEight", tavolin::test::VersionEightFixture(), "end", 6, 0},
                                         RunCase{"WithoutFormatRecord", WithoutFormat(), "音声情報が見つかりません", 2, 1}),
                         tavolin::test::CaseName);

// A selector that reads back with no item checked copies as version 9 does.
TEST(RunTest, NoVersionItemCheckedCopiesAsVersionNine)
{
    tavolin::test::TempDir dir;
    FakeView view;
    view.noItemChecked = true;
    FormModel model(view, CodePage::Utf8);
    const WmaFixture fixture;
    tavolin::test::WriteFile(dir.File("song.wma"), fixture.Build());
    model.WMDropFiles({dir.File("song.wma")});

    model.Button2Click();

    ASSERT_EQ(view.calls.back(), "notice end over " + dir.File("song.wma"));
    const auto wave = tavolin::test::ReadFile(dir.File("song__wma.wav"));
    EXPECT_EQ(tavolin::test::ByteVector(wave.begin() + 56, wave.end()), fixture.ExpectedBlocks());
}

// Choosing another file, by a drop taken or refused or by the dialog, leaves the last run's codec name.
TEST(ChoosingTest, CodecNameStaysWhileAnotherFileIsChosen)
{
    tavolin::test::TempDir dir;
    const WmaFixture fixture;
    tavolin::test::WriteFile(dir.File("song.wma"), fixture.Build());
    FakeView view;
    FormModel model(view, CodePage::Utf8);
    model.WMDropFiles({dir.File("song.wma")});
    model.Button2Click();
    ASSERT_EQ(view.codec, fixture.codecName);
    view.calls.clear();

    model.WMDropFiles({dir.File("other.wma")});
    model.WMDropFiles({dir.File("other.txt")});
    view.answer = dir.File("song.wma");
    model.Button1Click();

    EXPECT_EQ(view.codec, fixture.codecName);
    for (const std::string& call : view.calls)
        EXPECT_NE(call.rfind("codec", 0), 0u) << call;
}

// A window that is closing answers the progress report so: the run leaves nothing behind
// and shows neither a notice nor an error report.
TEST(RunTest, ClosingWindowCancelsTheRunSilently)
{
    tavolin::test::TempDir dir;
    tavolin::test::WriteFile(dir.File("song.wma"), WmaFixture().Build());
    FakeView view;
    FormModel model(view, CodePage::Utf8);
    model.WMDropFiles({dir.File("song.wma")});
    view.closing = true;
    view.calls.clear();

    model.Button2Click();

    EXPECT_FALSE(view.progress.empty());
    EXPECT_TRUE(view.reports.empty());
    for (const std::string& call : view.calls)
        EXPECT_NE(call.rfind("notice", 0), 0u) << call;
    EXPECT_EQ(dir.Entries(), Lines{"song.wma"});
}

TEST(FormCreateTest, AcceptsDrops)
{
    FakeView view;
    FormModel model(view, CodePage::Utf8);
    model.FormCreate();
    EXPECT_EQ(view.calls, Lines{"accept drops"});
}

struct FaultCase : tavolin::test::NamedCase {
    CodePage codePage;
    std::string path;   // dropped first
    std::string fault;  // the view's call that throws
    std::function<void(FormModel&)> handler;
    std::string report;
};

class FaultTest : public testing::TestWithParam<FaultCase> {};

// A fault in any handler, the run's or the view's own, becomes one standard error
// report in the code page paths are in, and the window goes on.
TEST_P(FaultTest, BecomesTheErrorReport)
{
    const FaultCase& row = GetParam();
    FakeView view;
    FormModel model(view, row.codePage);
    if (!row.path.empty())
        model.WMDropFiles({row.path});
    view.fault = row.fault;

    EXPECT_NO_THROW(row.handler(model));

    EXPECT_EQ(view.reports, Lines{row.report});
}

const std::string kMissing = "/nowhere/\x83\x5c.wma";

void Run(FormModel& model) { model.Button2Click(); }

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    testing::Values(
        FaultCase{"RunWithoutAPath", CodePage::Utf8, "", "", Run, "ファイル  は開けません."},
        FaultCase{"RunOfAMissingFileUnderCp932", CodePage::Cp932, kMissing, "", Run,
                  ErrorReportText(ErrorText(PlatformError(ErrorKind::Open, kMissing), CodePage::Cp932))},
        FaultCase{"NoticeFailsDuringADrop", CodePage::Utf8, "", "notice",
                  [](FormModel& model) { model.WMDropFiles({"/music/a.txt"}); },
                  "ファイル fault at notice WMAじゃない over /music/a.txt に書き込めません."},
        FaultCase{"DialogFails", CodePage::Utf8, "", "dialog", [](FormModel& model) { model.Button1Click(); },
                  "ファイル fault at dialog wma(*.wma) *.wma に書き込めません."},
        FaultCase{"DropsAreRefused", CodePage::Utf8, "", "accept drops", [](FormModel& model) { model.FormCreate(); },
                  "ファイル fault at accept drops に書き込めません."}),
    tavolin::test::CaseName);

}  // namespace
}  // namespace tavolin::ui
