#include "cli/RunConverter.h"
#include "platform/TextEncoding.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"
#include "texts/Version.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace tavolin {
namespace {

using test::ByteVector;
using test::TempDir;
using test::WmaFixture;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Convert(const std::vector<std::string>& arguments, CodePage codePage = CodePage::Utf8)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunConverter(arguments, codePage, out, err);
    return {status, out.str(), err.str()};
}

class RunConverterTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::WriteFile(good, WmaFixture{}.Build());
        WmaFixture noFormat;
        noFormat.formatAt.reset();
        test::WriteFile(bad, noFormat.Build());
    }

    TempDir dir;
    std::string good = dir.File("good.wma");
    std::string bad = dir.File("bad.wma");
    std::string missing = dir.File("missing.wma");
};

TEST_F(RunConverterTest, ConvertsEveryFileAndReportsEachFailure)
{
    const Outcome o = Convert({bad, good, missing});
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(o.out, good + " -> " + dir.File("good__wma.wav") + "\n");
    EXPECT_EQ(o.err, bad + ": 音声情報が見つかりません\n" + missing + ": ファイル " + missing + " は開けません.\n");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"bad.wma", "good.wma", "good__wma.wav"}));
}

TEST_F(RunConverterTest, VerbosePrintsTheCodecAndTheLog)
{
    const Outcome o = Convert({"-v", good});
    EXPECT_EQ(o.status, kExitConverted);
    EXPECT_EQ(o.out, "codec: Windows Media Audio 9.2\nsize 1070\nbyte/frame 100\nbyte/sec 16000 3E80\n"
                     "Start Add 677\ncnt 3\nmode 2 sampling 44100 bpsample 16\n" +
                         good + " -> " + dir.File("good__wma.wav") + "\n");
    EXPECT_EQ(o.err, "");
}

// A codec name is the low byte of each of the file's UTF-16 units: whatever it holds that would
// drive the terminal, or is no character, is shown as an escape.
TEST_F(RunConverterTest, CodecNameReachesTheConsoleEscaped)
{
    WmaFixture f;
    f.codecName = "\x1B]2;t\x07\x9B" "31m\xE9曲";
    test::WriteFile(good, f.Build());
    const Outcome o = Convert({"-v", good});
    EXPECT_EQ(o.out.substr(0, o.out.find('\n') + 1), "codec: \\x1B]2;t\\a\\x9B31m\\xE9曲\n");
}

TEST_F(RunConverterTest, OptionsAndUsage)
{
    EXPECT_EQ(Convert({"--version"}).out, "Tavolin v" TAVOLIN_VERSION "\n");
    const Outcome help = Convert({"--help"});
    EXPECT_EQ(help.status, kExitConverted);
    EXPECT_NE(help.out.find("usage: tavolin-convert [-v|--verbose] FILE..."), std::string::npos);

    for (const auto& arguments : std::vector<std::vector<std::string>>{{}, {"-v"}, {"-x", good}}) {
        const Outcome o = Convert(arguments);
        EXPECT_EQ(o.status, kExitUsage);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("usage:"), std::string::npos);
    }
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"bad.wma", "good.wma"}));
}

// Inputs of one call that share an output: the first output stays, the later input is refused.
TEST_F(RunConverterTest, LaterInputOfTheSameOutputIsRefused)
{
    const std::string upper = dir.File("good.WMA");
    const std::string bare = dir.File("./good");  // another spelling of the same folder
    test::WriteFile(upper, WmaFixture{}.Build());
    test::WriteFile(bare, ByteVector(10, 0));
    const test::ByteVector first = [&] {
        Convert({good});
        return test::ReadFile(dir.File("good__wma.wav"));
    }();

    const Outcome o = Convert({good, upper, bare});
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(o.out, good + " -> " + dir.File("good__wma.wav") + "\n");
    const std::string output = dir.File("good__wma.wav");
    EXPECT_EQ(o.err, upper + ": 出力 " + output + " は先に変換した " + good + " の出力と同じファイルです.\n" +
                         bare + ": 出力 " + bare + "__wma.wav は先に変換した " + good + " の出力と同じファイルです.\n");
    EXPECT_EQ(test::ReadFile(output), first);
    // A later call converts the same input again and replaces the output.
    EXPECT_EQ(Convert({upper}).status, kExitConverted);
}

enum class Link { None, Hard, Symbolic };

// A call whose output name holds another of its inputs: that file is refused and nothing is
// written for it, the other converts, and every input keeps its bytes.
struct PlanCase : test::NamedCase {
    std::vector<std::string> files;  // each an input
    Link link;
    std::string linkAt;
    std::string linkTo;
    std::vector<std::string> arguments;
    std::string refused;
    std::string output;
    std::string replaced;
    std::string converted;
    std::string convertedOutput;
};

class CallPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(CallPlanTest, OutputThatWouldReplaceAnInputOfTheCallIsRefused)
{
    const PlanCase& c = GetParam();
    TempDir dir;
    const ByteVector input = WmaFixture{}.Build();
    for (const std::string& name : c.files)
        test::WriteFile(dir.File(name), input);
    if (c.link == Link::Hard)
        std::filesystem::create_hard_link(dir.File(c.linkTo), dir.File(c.linkAt));
    if (c.link == Link::Symbolic)
        std::filesystem::create_symlink(c.linkTo, dir.File(c.linkAt));
    std::vector<std::string> arguments;
    for (const std::string& name : c.arguments)
        arguments.push_back(dir.File(name));

    const Outcome o = Convert(arguments);
    EXPECT_EQ(o.status, kExitFailed);
    EXPECT_EQ(o.err, dir.File(c.refused) + ": 出力 " + dir.File(c.output) + " は入力 " + dir.File(c.replaced) +
                         " を置き換えることになるため作成できません.\n");
    EXPECT_EQ(o.out, dir.File(c.converted) + " -> " + dir.File(c.convertedOutput) + "\n");
    for (const std::string& name : c.files)
        EXPECT_EQ(test::ReadFile(dir.File(name)), input) << name;
}

const PlanCase kPlanCases[] = {
    PlanCase{{"LaterInputAtTheOutputName"}, {"x.wma", "x__wma.wav"}, Link::None, "", "",
             {"x.wma", "x__wma.wav"}, "x.wma", "x__wma.wav", "x__wma.wav", "x__wma.wav", "x__wma__wma.wav"},
    PlanCase{{"EarlierInputAtTheOutputName"}, {"x.wma", "x__wma.wav"}, Link::None, "", "",
             {"x__wma.wav", "x.wma"}, "x.wma", "x__wma.wav", "x__wma.wav", "x__wma.wav", "x__wma__wma.wav"},
    PlanCase{{"HardLinkOfALaterInputAtAnEarlierOutputName"}, {"a.wma", "b.wma"}, Link::Hard, "a__wma.wav",
             "b.wma", {"a.wma", "b.wma"}, "a.wma", "a__wma.wav", "b.wma", "b.wma", "b__wma.wav"},
#ifndef _WIN32
    // The input is the file its link reaches, as its run opens it.
    PlanCase{{"LaterInputALinkToTheOutputName"}, {"x.wma", "x__wma.wav"}, Link::Symbolic, "c.wma",
             "x__wma.wav", {"x.wma", "c.wma"}, "x.wma", "x__wma.wav", "c.wma", "c.wma", "c__wma.wav"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Batches, CallPlanTest, testing::ValuesIn(kPlanCases), test::CaseName);

// A damaged packet costs its own blocks only: the file converts, and the converter says how many
// packets it skipped, on standard error, without failing.
TEST_F(RunConverterTest, SkippedPacketsAreCountedWithoutFailing)
{
    test::AsfFixture f;
    for (int i = 0; i < 4; ++i)
        f.packets.push_back({{test::Whole(1, static_cast<std::uint32_t>(i), test::BlockBytes(i, 100))}, true, std::nullopt});
    ByteVector bytes = f.Build();
    bytes[f.PacketAt(1)] = 0xFF;  // error correction of a form no packet has
    bytes[f.PacketAt(2)] = 0xFF;
    const std::string damaged = dir.File("damaged.wma");
    test::WriteFile(damaged, bytes);

    const Outcome o = Convert({damaged});
    EXPECT_EQ(o.status, kExitConverted);
    EXPECT_EQ(o.out, damaged + " -> " + dir.File("damaged__wma.wav") + "\n");
    EXPECT_EQ(o.err, damaged + ": 2 個の壊れたパケットを飛ばしました\n");
}

#ifndef _WIN32
// Only POSIX systems have these: symbolic links any user can make, and paths in the
// locale's code page (Windows paths are UTF-8 inside the program whatever the code page).

// A link at a later input's output name is only a name: converting that input replaces the link.
TEST_F(RunConverterTest, LinkAtALaterOutputIsNotTakenForItsTarget)
{
    const std::string other = dir.File("other.wma");
    test::WriteFile(other, WmaFixture{}.Build());
    std::filesystem::create_symlink("good__wma.wav", dir.File("other__wma.wav"));

    const Outcome o = Convert({good, other});
    EXPECT_EQ(o.status, kExitConverted);
    EXPECT_EQ(o.err, "");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("other__wma.wav")));
    EXPECT_EQ(test::ReadFile(dir.File("good__wma.wav")), test::ReadFile(dir.File("other__wma.wav")));
}

// Under a Shift-JIS locale a line holds one encoding: the fixed words are written in Shift-JIS
// beside the path's own bytes.
TEST_F(RunConverterTest, MessagesAreInTheLocalesCodePage)
{
    const std::string missingSjis = dir.File("\x83\x5C.wma");  // "ソ.wma" in Shift-JIS
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunConverter({missingSjis}, CodePage::Cp932, out, err), kExitFailed);
    const std::string file = "\x83\x74\x83\x40\x83\x43\x83\x8B\x20";                   // "ファイル "
    const std::string cannotOpen = "\x20\x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1";  // " は開けません"
    EXPECT_EQ(err.str(), missingSjis + ": " + file + missingSjis + cannotOpen + ".\n");
}

// A name that holds what would drive the terminal, or bytes that are no character in the
// locale's code page, is shown escaped in every line that carries it, messages included.
struct NameCase : test::NamedCase {
    CodePage codePage;
    std::string stem;
    std::string shownStem;
};

class EscapedNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(EscapedNameTest, NameReachesTheConsoleEscaped)
{
    const NameCase& c = GetParam();
    TempDir dir;
    test::WriteFile(dir.File(c.stem + ".wma"), WmaFixture{}.Build());

    const Outcome o = Convert({dir.File(c.stem + ".wma"), dir.File(c.stem + "0.wma")}, c.codePage);
    EXPECT_EQ(o.out, dir.File(c.shownStem + ".wma") + " -> " + dir.File(c.shownStem + "__wma.wav") + "\n");
    const std::string missing = dir.File(c.shownStem + "0.wma");
    EXPECT_EQ(o.err, missing + ": " + InCodePage("ファイル ", c.codePage) + missing +
                         InCodePage(" は開けません", c.codePage) + ".\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, EscapedNameTest,
    testing::Values(NameCase{{"Newline"}, CodePage::Utf8, "a\nb", "a\\nb"},
                    NameCase{{"TitleSequence"}, CodePage::Utf8, "\x1B]0;t\x07", "\\x1B]0;t\\a"},
                    NameCase{{"InvalidUtf8"}, CodePage::Utf8, "\xFF\xE6曲", "\\xFF\\xE6曲"},
                    NameCase{{"ShiftJisKept"}, CodePage::Cp932, "\x83\x5C\x1B", "\x83\x5C\\x1B"}),
    test::CaseName);
#endif

// A standard output that refuses the report makes the call fail, though the file was converted.
TEST_F(RunConverterTest, UnwritableStandardOutputFails)
{
    struct Full : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunConverter({good}, CodePage::Utf8, out, err), kExitFailed);
    EXPECT_EQ(err.str(), "tavolin-convert: cannot write to standard output\n");
    EXPECT_TRUE(std::filesystem::exists(dir.File("good__wma.wav")));
}

}  // namespace
}  // namespace tavolin
