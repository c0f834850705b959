// Joining payloads into whole media objects, on payloads made directly.
#include "conversion/MediaObjects.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::BlockBytes;
using test::ByteVector;
using Blocks = std::vector<ByteVector>;

class CollectObjects : public MediaObjectSink {
public:
    void Object(std::span<const std::uint8_t> bytes) override { pending_.push_back(bytes); }
    // The views are copied only here, so a view used after its bytes changed shows.
    void Release() override
    {
        for (const auto& view : pending_)
            objects.emplace_back(view.begin(), view.end());
        pending_.clear();
    }

    Blocks objects;

private:
    std::vector<std::span<const std::uint8_t>> pending_;
};

// A payload of stream 1 and what it carries; its bytes live in the case.
struct Piece {
    std::uint32_t object;
    std::uint32_t offset;
    std::uint32_t objectSize;
    ByteVector data;
    std::uint32_t replicated = 8;
    std::uint64_t room = 1 << 20;  // bytes the data holds from this payload's bytes on
};

// Bytes [from, from + n) of a media object.
Piece Part(std::uint32_t object, const ByteVector& whole, std::size_t from, std::size_t n)
{
    return {object, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(whole.size()),
            ByteVector(whole.begin() + static_cast<std::ptrdiff_t>(from),
                       whole.begin() + static_cast<std::ptrdiff_t>(from + n))};
}

Piece Whole(std::uint32_t object, const ByteVector& whole) { return Part(object, whole, 0, whole.size()); }

// Sub-payloads: a length byte before each object.
Piece Compressed(const Blocks& objects)
{
    Piece p{0, 10, 0, {}, 1};
    for (const ByteVector& o : objects) {
        p.data.push_back(static_cast<std::uint8_t>(o.size()));
        p.data.insert(p.data.end(), o.begin(), o.end());
    }
    return p;
}

struct AssembleCase : test::NamedCase {
    std::vector<Piece> pieces;
    Blocks objects;
    bool damaged = false;  // the last piece cannot be read as media objects
};

class MediaObjectAssemblerTest : public testing::TestWithParam<AssembleCase> {};

TEST_P(MediaObjectAssemblerTest, HandsOnExactlyTheWholeObjects)
{
    const AssembleCase& c = GetParam();
    CollectObjects sink;
    MediaObjectAssembler assembler(50, sink);
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        const Piece& p = c.pieces[i];
        PayloadView view;
        view.Stream = 1;
        view.Object = p.object;
        view.Offset = p.offset;
        view.ObjectSize = p.objectSize;
        view.Replicated = p.replicated;
        view.Data = p.data;
        EXPECT_EQ(assembler.Add(view, p.room), !(c.damaged && i + 1 == c.pieces.size())) << "piece " << i;
    }
    sink.Release();
    EXPECT_EQ(sink.objects, c.objects);
}

const ByteVector a0 = BlockBytes(0, 50), a1 = BlockBytes(1, 50), a2 = BlockBytes(2, 50);
const ByteVector twoBlocks = BlockBytes(3, 100), blockAndAHalf = BlockBytes(4, 75);
const ByteVector big = BlockBytes(5, 250);

INSTANTIATE_TEST_SUITE_P(Payloads, MediaObjectAssemblerTest, testing::Values(
    AssembleCase{"WholeObjects", {Whole(0, a0), Whole(1, a1)}, {a0, a1}},
    // Joined objects go out in order with whole ones, each from its own bytes.
    AssembleCase{"FragmentsInOrder",
                 {Part(0, big, 0, 100), Part(0, big, 100, 150), Whole(1, a1), Part(2, big, 0, 50), Part(2, big, 50, 200)},
                 {big, a1, big}},
    AssembleCase{"FragmentAfterAGap", {Part(0, twoBlocks, 0, 40), Part(0, twoBlocks, 60, 40), Whole(1, a1)}, {a1}},
    AssembleCase{"FragmentsOverlapping", {Part(0, twoBlocks, 0, 60), Part(0, twoBlocks, 40, 60), Whole(1, a1)}, {a1}},
    AssembleCase{"ObjectLeftUnfinished", {Part(0, twoBlocks, 0, 50), Whole(1, a1)}, {a1}},
    AssembleCase{"FirstFragmentMissing", {Part(0, twoBlocks, 50, 50), Whole(1, a1)}, {a1}},
    AssembleCase{"FragmentLongerThanItsObject",
                 {Part(0, twoBlocks, 0, 50), Piece{0, 50, 100, ByteVector(60, 7)}, Whole(1, a1)}, {a1}},
    // An object of two blocks counts whole; one of a block and a half cannot be split into blocks.
    AssembleCase{"ObjectsOfSeveralBlocks", {Whole(0, twoBlocks), Whole(1, blockAndAHalf), Whole(2, a2)}, {twoBlocks, a2}},
    AssembleCase{"ObjectLargerThanTheDataLeft",
                 {Piece{0, 0, 100, ByteVector(twoBlocks.begin(), twoBlocks.begin() + 50), 8, 99}}, {}},
    AssembleCase{"CompressedPayload", {Compressed({a0, a1}), Whole(2, a2)}, {a0, a1, a2}},
    AssembleCase{"CompressedObjectOfNoWholeBlocks", {Compressed({BlockBytes(6, 30), a1})}, {a1}},
    AssembleCase{"CompressedLengthPastThePayload",
                 {Compressed({a0}), Piece{0, 10, 0, {60, 1, 2, 3}, 1}}, {a0}, true},
    AssembleCase{"NoObjectSize", {Whole(0, a0), Piece{1, 0, 0, a1, 0}}, {a0}, true}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
