/*
 * Builds small ASF inputs through AsfFixture. It replaces the fixture's packets with one packet of
 * two 100-byte blocks and appends the given tag objects to its Header Object.
 */
#include "tests/support/TaggedInput.h"

#include "tests/support/AsfFixture.h"
#include "tests/support/AsfObjects.h"

namespace tavolin::test {

ByteVector TaggedInput(const std::vector<ByteVector>& tagObjects)
{
    AsfFixture f;
    f.packets = {AsfPacket{{Whole(1, 0, BlockBytes(0, 100)), Whole(1, 1, BlockBytes(1, 100))}, true, std::nullopt}};
    // In ASF's units, 15,000,000 of 100 ns is 1.5 s, and a preroll of 1000 ms is 1 s.
    f.playDuration = 15'000'000;
    f.preroll = 1000;
    f.tagObjects = tagObjects;
    return f.Build();
}

ByteVector CoverBytes()
{
    return BlockBytes(7, 300);
}

ByteVector JapaneseTaggedInput()
{
    return TaggedInput({
        ContentDescriptionObject(Utf16Text(u"日本語の題名"), Utf16Text(u"歌い手"), Utf16Text(u"著作権"), {}),
        ExtendedContentDescriptionObject({
            {u"WM/AlbumTitle", 0, Utf16Text(u"アルバム")},
            {u"WM/Picture", 1, PictureValue(3, u"image/png", u"表紙", CoverBytes())},
        }),
    });
}

}  // namespace tavolin::test
