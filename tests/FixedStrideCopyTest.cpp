// The block arithmetic of the fixed-stride copy, on the numbers alone.
#include "conversion/BlockCopy.h"
#include "conversion/ConversionError.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>
#include <optional>

namespace tavolin {
namespace {

struct CountCase : test::NamedCase {
    std::uint32_t dataStart;
    std::uint32_t dataEnd;
    std::int32_t blockSize;
    int blockExtra;
    std::int32_t count;
    std::optional<ConversionErrorKind> error = std::nullopt;
};

class ComputeBlockCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ComputeBlockCountTest, DividesAsTheCountLineShowsIt)
{
    const CountCase& c = GetParam();
    if (!c.error) {
        EXPECT_EQ(ComputeBlockCount(c.dataStart, c.dataEnd, c.blockSize, c.blockExtra), c.count);
        return;
    }
    try {
        ComputeBlockCount(c.dataStart, c.dataEnd, c.blockSize, c.blockExtra);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Kind(), *c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ComputeBlockCountTest, testing::Values(
    CountCase{"ExactMultiple", 677, 677 + 3 * 131, 100, 31, 3},
    CountCase{"PartialBlockLeftOut", 677, 677 + 3 * 131 + 130, 100, 31, 3},
    CountCase{"Version8Stride", 677, 677 + 3 * 129, 100, 29, 3},
    CountCase{"NothingToCopy", 677, 677, 100, 31, 0},
    // The difference is unsigned: an end before the start is a huge span.
    CountCase{"EndBeforeTheStart", 677, 600, 100, 31, 32786009},
    // The divisor is signed: a block size near 2^31 makes it negative.
    CountCase{"StrideOverflowingToNegative", 677, 0xFFFFFFFF, 0x7FFFFFFF, 31, -1},
    // Only the low 32 bits of the quotient count.
    CountCase{"QuotientPast2Pow31", 0, 0xFFFFFFFF, -30, 31, -1},
    CountCase{"StrideZero", 677, 682, -31, 31, 0, ConversionErrorKind::ZeroDivide},
    CountCase{"StrideZeroAndNothingToCopy", 677, 677, -29, 29, 0, ConversionErrorKind::InvalidFloatOperation}),
    test::CaseName);

struct TallyCase : test::NamedCase {
    std::uint32_t bytes;  // from DataStart 677 on
    std::int32_t blockSize;
    std::uint64_t dataLength;
    bool wholeBlock;
};

class FixedStrideTallyTest : public testing::TestWithParam<TallyCase> {};

TEST_P(FixedStrideTallyTest, CountsTheWholeBlocksAndTellsWhetherThereIsOne)
{
    const TallyCase& c = GetParam();
    const BlockTally tally = FixedStrideTally(677, 677 + c.bytes, c.blockSize, 31);
    EXPECT_EQ(tally.DataLength, c.dataLength);
    EXPECT_EQ(tally.WholeBlock, c.wholeBlock);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FixedStrideTallyTest, testing::Values(
    TallyCase{"ExactMultiple", 3 * 131, 100, 300, true},
    // A block the data holds only in part is not written.
    TallyCase{"PartialLastBlock", 3 * 131 + 99, 100, 300, true},
    TallyCase{"LastBlockEndingWithTheData", 3 * 131 + 100, 100, 400, true},
    TallyCase{"BlockAsLargeAsTheData", 400, 400, 400, true},
    TallyCase{"BlockLargerThanTheData", 399, 400, 0, false},
    TallyCase{"BlockSizeZero", 1000, 0, 0, false},
    TallyCase{"NothingToCopy", 0, 100, 0, false},
    // The second block of 2^31 - 1 bytes would end past the last 32-bit position.
    TallyCase{"SecondBlockPast4GiB", 0xFFFFFFFF - 677, 0x7FFFFFFF, 0x7FFFFFFF, true}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
