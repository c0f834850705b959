// The checks that end a run once its blocks are counted.
#include "conversion/BlockCopy.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

struct CheckCase {
    const char* name;
    std::int32_t blockSize;
    BlockTally tally;
    std::string ending;  // the notice, an error's kind name, or "" to go on
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckBlocksTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckBlocksTest, EndsTheRunOrLetsTheCopyGoOn)
{
    const CheckCase& c = GetParam();
    std::string ending;
    try {
        const std::optional<Notice> notice = CheckBlocks(c.blockSize, c.tally, "out.wav");
        ending = notice ? NoticeText(*notice) : "";
    } catch (const PlatformError& e) {
        ending = e.what();
    }
    EXPECT_EQ(ending, c.ending);
}

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

INSTANTIATE_TEST_SUITE_P(Tallies, CheckBlocksTest, testing::Values(
    CheckCase{"WholeBlocks", 100, {3, 400, true}, ""},
    CheckCase{"NoWholeBlock", 400, {0, 400, false}, NoticeText(Notice::NoAudioData)},
    // Negative comes first: such a block size has no length to be whole in.
    CheckCase{"NegativeBlockSize", -1, {0, 0, false}, PlatformError(ErrorKind::Range).what()},
    CheckCase{"LargestOutput", 100, {1, k4GiB - 57, true}, ""},
    CheckCase{"OutputReaching4GiB", 100, {1, k4GiB - 56, true},
              PlatformError(ErrorKind::OutputTooLarge, "out.wav").what()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavolin
