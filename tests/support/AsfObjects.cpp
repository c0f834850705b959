/*
 * Builds ASF objects and their parts as standalone byte vectors; every object starts with its GUID
 * and a 64-bit little-endian total size at offset 16. Writers whose size depends on their contents
 * write the body first through ByteWriter and put the GUID and size last, once w.Size() is known.
 * HeaderObject and HeaderExtensionObject take finished children as bytes and append them
 * unchanged, so the caller decides their order.
 */
#include "tests/support/AsfObjects.h"

#include "tests/support/ByteWriter.h"
#include "tests/support/FixtureGuids.h"

namespace tavolin::test {
namespace {

constexpr Guid kContentDescriptionGuid = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                          0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kExtendedContentDescriptionGuid = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                                  0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};

ByteVector Concat(ByteVector head, const ByteVector& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// An object whose head comes before body.
ByteVector Object(const Guid& guid, const ByteVector& body)
{
    ByteWriter w;
    // The size in the 24-byte head counts the head itself plus the body.
    w.PutGuid(0, guid).Put64(16, 24 + body.size());
    return Concat(w.Bytes(), body);
}

}  // namespace

ByteVector HeaderObject(const std::vector<ByteVector>& children)
{
    ByteWriter w;
    // Writing the count at 24 and the bytes at 28 and 29 first grows the vector to 30, so the
    // first child lands right after the 30-byte head.
    w.Put32(24, static_cast<std::uint32_t>(children.size())).Put8(28, 1).Put8(29, 2);
    for (const ByteVector& child : children)
        w.PutBytes(w.Size(), child.data(), child.size());
    w.PutGuid(0, HeaderObjectGuid).Put64(16, w.Size());
    return w.Bytes();
}

ByteVector FilePropertiesObject(const FileProperties& p)
{
    ByteWriter w;
    // 104 bytes in all; every one of the 16 file id bytes is fileIdByte.
    w.PutGuid(0, FilePropertiesGuid).Put64(16, 104).Fill(24, 16, p.fileIdByte);
    w.Put64(40, p.fileSize).Put64(48, 0).Put64(56, p.packets);  // no creation date
    w.Put64(64, p.playDuration).Put64(72, 0).Put64(80, p.preroll).Put32(88, 2);  // seekable
    // The minimum and maximum packet size are both packetSize, so readers see fixed-size packets.
    w.Put32(92, p.packetSize).Put32(96, p.packetSize).Put32(100, p.maxBitrate);
    return w.Bytes();
}

ByteVector StreamPropertiesObject(const Guid& type, const Guid& errorCorrection, std::uint8_t number,
                                  const ByteVector& typeData)
{
    const auto size = static_cast<std::uint32_t>(typeData.size());
    ByteWriter w;
    // 78-byte head: type-specific data length at 64, error-correction data length 0 at 68, 16-bit
    // stream number at 72, then 4 zero bytes up to 78.
    w.PutGuid(0, StreamPropertiesGuid).Put64(16, 78 + size).PutGuid(24, type);
    w.PutGuid(40, errorCorrection).Put64(56, 0).Put32(64, size).Put32(68, 0);
    w.Put16(72, number).Put32(74, 0);
    return Concat(w.Bytes(), typeData);
}

ByteVector FormatRecordBytes(const FormatRecord& record)
{
    ByteWriter w;
    PutFormatRecord(w, 0, record);
    return w.Bytes();
}

ByteVector CodecListObject(const std::string& name)
{
    ByteWriter w;
    // The entry starts right after the 24-byte head. Example: with the 23-character default name
    // the entry ends at 96 and the object is 100 bytes.
    const std::size_t end = PutCodecEntry(w, 24, name);
    w.Put16(end, 0).Put16(end + 2, 0);  // no description, no information
    w.PutGuid(0, CodecListGuid).Put64(16, w.Size());
    return w.Bytes();
}

ByteVector HeaderExtensionObject(const std::vector<ByteVector>& objects)
{
    ByteWriter w;
    // Resizing first reserves the head, so objects are appended after it and its fields are
    // written afterwards.
    w.Resize(kExtensionHeadSize);
    for (const ByteVector& object : objects)
        w.PutBytes(w.Size(), object.data(), object.size());
    w.PutGuid(0, HeaderExtensionGuid).Put64(16, w.Size()).PutGuid(24, HeaderExtensionReservedGuid).Put16(40, 6);
    // The data size covers only the held objects, not the head.
    w.Put32(kExtensionDataSizeAt, static_cast<std::uint32_t>(w.Size() - kExtensionHeadSize));
    return w.Bytes();
}

ByteVector FilledObject(const Guid& guid, std::uint32_t size, std::uint8_t fill)
{
    ByteWriter w;
    // size must be at least 24, or size - 24 wraps around.
    w.PutGuid(0, guid).Put64(16, size).Fill(24, size - 24, fill);
    return w.Bytes();
}

ByteVector Utf16Text(std::u16string_view text)
{
    ByteWriter w;
    for (std::size_t i = 0; i < text.size(); ++i)
        w.Put16(2 * i, text[i]);
    // Empty text still gives 2 bytes: the terminating zero.
    w.Put16(2 * text.size(), 0);
    return w.Bytes();
}

ByteVector ContentDescriptionObject(const ByteVector& title, const ByteVector& author, const ByteVector& copyright,
                                    const ByteVector& description, const ByteVector& rating)
{
    ByteWriter w;
    ByteVector texts;
    std::size_t at = 0;
    // Five 16-bit lengths come first, taking 10 bytes, and the texts follow in the same order with
    // no separators; a field over 65535 bytes has its length truncated.
    for (const ByteVector* field : {&title, &author, &copyright, &description, &rating}) {
        w.Put16(at, static_cast<std::uint16_t>(field->size()));
        at += 2;
        texts = Concat(texts, *field);
    }
    return Object(kContentDescriptionGuid, Concat(w.Bytes(), texts));
}

ByteVector ExtendedContentDescriptionObject(const std::vector<ContentDescriptor>& descriptors)
{
    ByteWriter w;
    w.Put16(0, static_cast<std::uint16_t>(descriptors.size()));
    for (const ContentDescriptor& d : descriptors) {
        // The name length counts the terminating zero that Utf16Text adds.
        const ByteVector name = Utf16Text(d.name);
        w.Put16(w.Size(), static_cast<std::uint16_t>(name.size())).PutBytes(w.Size(), name.data(), name.size());
        w.Put16(w.Size(), d.type).Put16(w.Size(), static_cast<std::uint16_t>(d.value.size()));
        w.PutBytes(w.Size(), d.value.data(), d.value.size());
    }
    return Object(kExtendedContentDescriptionGuid, w.Bytes());
}

ByteVector PictureValue(std::uint8_t type, std::u16string_view mimeType, std::u16string_view description,
                        const ByteVector& data)
{
    ByteWriter w;
    // Picture type byte, then the 32-bit image size, then the zero-terminated MIME type and
    // description, then the image bytes.
    w.Put8(0, type).Put32(1, static_cast<std::uint32_t>(data.size()));
    return Concat(Concat(Concat(w.Bytes(), Utf16Text(mimeType)), Utf16Text(description)), data);
}

ByteVector DataObjectHead(std::uint8_t fileIdByte, std::uint64_t size, std::uint64_t packets)
{
    ByteWriter w;
    // 50 bytes in all; AsfFixture passes the same fileIdByte here and to File Properties.
    w.PutGuid(0, DataObjectGuid).Put64(16, size).Fill(24, 16, fileIdByte).Put64(40, packets).Put16(48, 0x0101);
    return w.Bytes();
}

}  // namespace tavolin::test
