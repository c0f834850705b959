/*
 * Checks progress reporting during a full conversion of two generated inputs of 3000 blocks each:
 * one with fixed-stride blocks, one with one 100-byte media object per 200-byte packet. The
 * reports must stay within a bound, never fall, and end with done equal to the input size. A
 * report answered with false must cancel the run and leave the earlier output and the input as
 * they were. Percent is checked separately for rounding down and for empty input.
 */
#include "conversion/Progress.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RunConversion.h"
#include "tests/support/WmaFixture.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::RunOnBytes;

// More blocks than the reports' bound, so that a report per block shows.
constexpr int kBlocks = 3000;
constexpr std::size_t kMostReports = 1000 + 2;  // one per thousandth, and the end

ByteVector ManyFixedStrideBlocks()
{
    return test::With([](test::WmaFixture& f) { f.blocks = kBlocks; }).Build();
}

ByteVector ManyMediaObjects()
{
    test::AsfFixture f;
    f.packetSize = 200;
    for (int i = 0; i < kBlocks; ++i) {
        // Object numbers run i & 0xFF, so they repeat every 256 blocks.
        const test::AsfPayload block = test::Whole(1, static_cast<std::uint32_t>(i & 0xFF), test::BlockBytes(i, 100));
        f.packets.push_back(test::AsfPacket{{block}, false, std::nullopt});
    }
    return f.Build();
}

struct ProgressCase : test::NamedCase {
    ByteVector input;
};

class ProgressTest : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTest, ReportsAreFewRiseAndEndAtTheTotal)
{
    const ByteVector& input = GetParam().input;
    const test::BytesRun run = RunOnBytes(input);
    ASSERT_EQ(run.Ending(), "end");
    const auto& reports = run.outlets.progress;
    ASSERT_FALSE(reports.empty());
    EXPECT_LE(reports.size(), kMostReports);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, input.size());
        if (i > 0) {
            EXPECT_GE(reports[i].first, reports[i - 1].first) << i;
        }
    }
    EXPECT_EQ(reports.back().first, input.size());
}

TEST_P(ProgressTest, AReportAnsweredWithFalseLeavesNothingAndShowsNoNotice)
{
    const ByteVector earlier = {1, 2, 3};
    // The earlier output {1, 2, 3} must come through the cancelled run byte for byte, and no new
    // folder entry may appear.
    const test::BytesRun run = RunOnBytes(GetParam().input, earlier, 1);
    EXPECT_EQ(run.error, "cancelled");
    EXPECT_TRUE(run.outlets.notices.empty());
    EXPECT_EQ(run.entries, (std::vector<std::string>{"in.wma", "in__wma.wav"}));
    EXPECT_EQ(run.output, earlier);
    EXPECT_TRUE(run.inputUnchanged);
}

INSTANTIATE_TEST_SUITE_P(Copies, ProgressTest, testing::Values(
    ProgressCase{"FixedStride", ManyFixedStrideBlocks()},
    ProgressCase{"MediaObjects", ManyMediaObjects()}
), test::CaseName);

struct PercentCase : test::NamedCase {
    std::uint64_t done, total;
    int percent;
};

class PercentTest : public testing::TestWithParam<PercentCase> {};

// Every front shows this one percentage: never 100 before the input is done.
TEST_P(PercentTest, IsTheWholePercentRoundedDown)
{
    // For example, 999 of 1000 floors to 99, and 0xEFFFFFFF of 0xF0000000 also gives 99 even
    // though done times 100 passes 32 bits; 0 of 0 counts as done, so it gives 100.
    EXPECT_EQ(Percent(GetParam().done, GetParam().total), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Positions, PercentTest, testing::Values(
    PercentCase{"Start", 0, 7, 0},
    PercentCase{"AlmostDone", 999, 1000, 99},
    PercentCase{"Done", 7, 7, 100},
    PercentCase{"NearFourGibibytes", 0xEFFFFFFF, 0xF0000000, 99},
    PercentCase{"EmptyInput", 0, 0, 100}
), test::CaseName);

}  // namespace
}  // namespace tavolin
