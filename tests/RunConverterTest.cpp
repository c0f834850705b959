#include "cli/RunConverter.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tavolin {
namespace {

using test::TempDir;
using test::WmaFixture;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Convert(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunConverter(arguments, CodePage::Utf8, out, err);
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

TEST_F(RunConverterTest, OptionsAndUsage)
{
    EXPECT_EQ(Convert({"--version"}).out, "Tavolin v1.0\n");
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

}  // namespace
}  // namespace tavolin
