#include "conversion/AsfHeader.h"

#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "conversion/LittleEndian.h"

#include <algorithm>

namespace tavolin {
namespace {

Guid GuidAt(ByteSource& input, std::uint32_t pos)
{
    Guid guid;
    input.ReadAt(pos, guid.Bytes.data(), guid.Bytes.size());
    return guid;
}

void ReadFileProperties(ByteSource& input, std::uint32_t at, AsfHeader& header)
{
    const std::uint32_t minPacket = ReadU32(input, at + kMinPacketSizeAt);
    const std::uint32_t maxPacket = ReadU32(input, at + kMaxPacketSizeAt);
    // Packets stand at one stride only when the smallest and the largest agree.
    if (header.PacketSize == 0 && minPacket == maxPacket)
        header.PacketSize = minPacket;
    if (header.PlayDuration == 0 && (ReadU32(input, at + kFilePropertiesFlagsAt) & kBroadcastFlag) == 0) {
        header.PlayDuration = ReadU64(input, at + kPlayDurationAt);
        header.Preroll = ReadU64(input, at + kPrerollAt);
    }
}

void ReadStreamProperties(ByteSource& input, std::uint32_t at, std::uint64_t size, AsfHeader& header)
{
    const std::uint32_t recordBytes = ReadU32(input, at + kTypeDataLengthAt);
    if (header.Audio || GuidAt(input, at + kStreamTypeAt) != AudioMediaGuid || recordBytes < kRecordBytesUsed ||
        kStreamPropertiesHeadSize + std::uint64_t{recordBytes} > size)
        return;
    const std::uint32_t record = at + kStreamPropertiesHeadSize;
    std::uint8_t start[4] = {};
    input.ReadAt(record + kRecordTagAt, start, sizeof start);
    if (U16At(start) != kWmaFormatTag)
        return;
    AsfAudioStream audio;
    audio.Number = static_cast<std::uint8_t>(ReadU16(input, at + kStreamFlagsAt) & 0x7F);
    audio.BlockAlign = ReadU16(input, record + kRecordBlockAlignAt);
    if (IsWmaRecordStart(start))
        audio.Format = ReadFormatRecord(input, record);
    header.Audio = audio;
}

bool IsEncryption(const Guid& guid)
{
    return guid == ContentEncryptionGuid || guid == ExtendedContentEncryptionGuid ||
           guid == AdvancedContentEncryptionGuid;
}

// Hands each object from pos up to end, at most count of them, to onObject(at, size);
// one whose size cannot be ends the walk, and what was read before it stands.
template <class OnObject>
void WalkObjects(ByteSource& input, std::uint64_t pos, std::uint64_t end, std::uint32_t count, OnObject onObject)
{
    for (std::uint32_t i = 0; i < count && end - pos >= kObjectHeadSize; ++i) {
        const auto at = static_cast<std::uint32_t>(pos);
        const std::uint64_t size = ReadU64(input, at + kObjectSizeAt);
        if (size < kObjectHeadSize || size > end - pos)
            break;
        onObject(at, size);
        pos += size;
    }
}

// Among the objects the Header Extension holds, only protection is looked for.
void ReadExtension(ByteSource& input, std::uint32_t at, std::uint64_t size, AsfHeader& header)
{
    const std::uint64_t objects = ReadU32(input, at + kExtensionDataSizeAt);
    const std::uint64_t end = at + std::min(size, kExtensionHeadSize + objects);
    WalkObjects(input, at + kExtensionHeadSize, end, UINT32_MAX, [&](std::uint32_t objectAt, std::uint64_t) {
        if (IsEncryption(GuidAt(input, objectAt)))
            header.Protected = true;
    });
}

// A cut header is still walked as far as the input holds it, up to end, so that protection is seen.
void ReadChildren(ByteSource& input, std::uint64_t end, AsfHeader& header)
{
    WalkObjects(input, kHeaderHeadSize, end, ReadU32(input, kHeaderChildCountAt), [&](std::uint32_t at, std::uint64_t size) {
        const Guid guid = GuidAt(input, at);
        if (guid == FilePropertiesGuid && size >= kFilePropertiesSize)
            ReadFileProperties(input, at, header);
        else if (guid == StreamPropertiesGuid && size >= kStreamPropertiesHeadSize)
            ReadStreamProperties(input, at, size, header);
        else if (guid == HeaderExtensionGuid && size >= kExtensionHeadSize)
            ReadExtension(input, at, size, header);
        else if (IsEncryption(guid))
            header.Protected = true;
    });
}

// The Data Object at the fixed offsets' start, whether or not a Header Object precedes it.
std::optional<AsfDataObject> ReadDataObject(ByteSource& input, std::uint32_t at)
{
    if (GuidAt(input, at) != DataObjectGuid)
        return std::nullopt;
    const std::uint64_t inputEnd = input.Size();
    const std::uint64_t size = ReadU64(input, at + kObjectSizeAt);
    const bool sound = size >= kDataObjectHeadSize && size < kPositionLimit;
    return AsfDataObject{sound ? std::min(at + size, inputEnd) : inputEnd};
}

}  // namespace

AsfHeader ReadAsfHeader(ByteSource& input)
{
    AsfHeader header;
    const std::uint64_t size = ReadU64(input, kObjectSizeAt);  // the Header Object's, when one stands at 0
    header.DataObjectAt = static_cast<std::uint32_t>(size);
    header.DataObject = ReadDataObject(input, header.DataObjectAt);
    const std::uint64_t inputEnd = std::min(input.Size(), kPositionLimit - 1);
    if (inputEnd < kHeaderHeadSize || GuidAt(input, 0) != HeaderObjectGuid || size < kHeaderHeadSize)
        return header;
    header.Present = size <= inputEnd;
    ReadChildren(input, std::min(size, inputEnd), header);
    return header;
}

}  // namespace tavolin
