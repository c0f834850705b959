#include "conversion/AsfHeader.h"

#include "conversion/AsfGuids.h"
#include "conversion/AsfProbes.h"

#include <algorithm>

namespace tavolin {
namespace {

constexpr std::uint64_t kPositionLimit = std::uint64_t{1} << 32;
constexpr std::uint32_t kHeaderHeadSize = 30;  // GUID, size, child count, two reserved bytes
constexpr std::uint32_t kObjectHeadSize = 24;  // GUID and size
constexpr std::uint32_t kFilePropertiesSize = 104;
constexpr std::uint32_t kStreamPropertiesHeadSize = 78;  // up to the stream type's own data: the format record
constexpr std::uint32_t kWmaFormatBytes = 26;  // the format record up to the fields a run takes
constexpr std::uint16_t kWmaFormatTag = 0x0161;

bool GuidAt(InputFile& input, std::uint32_t pos, const GuidBytes& guid)
{
    GuidBytes bytes{};
    return input.ReadAt(pos, bytes.data(), bytes.size()) == bytes.size() && SameGuidBytes(bytes.data(), guid.data());
}

void ReadFileProperties(InputFile& input, std::uint32_t at, AsfHeader& header)
{
    const std::uint32_t minPacket = ReadU32(input, at + 92);
    const std::uint32_t maxPacket = ReadU32(input, at + 96);
    // Packets stand at one stride only when the smallest and the largest agree.
    if (header.PacketSize == 0 && minPacket == maxPacket)
        header.PacketSize = minPacket;
}

void ReadStreamProperties(InputFile& input, std::uint32_t at, std::uint64_t size, AsfHeader& header)
{
    const std::uint32_t recordBytes = ReadU32(input, at + 64);
    if (header.Audio || !GuidAt(input, at + kObjectHeadSize, AudioMediaGuid) || recordBytes < kWmaFormatBytes ||
        kStreamPropertiesHeadSize + std::uint64_t{recordBytes} > size)
        return;
    const std::uint32_t record = at + kStreamPropertiesHeadSize;
    if (ReadU16(input, record) != kWmaFormatTag)
        return;
    AsfAudioStream audio;
    audio.Number = static_cast<std::uint8_t>(ReadU16(input, at + 72) & 0x7F);
    audio.RecordAt = record;
    audio.BlockAlign = ReadU16(input, record + 12);
    header.Audio = audio;
}

}  // namespace

AsfHeader ReadAsfHeader(InputFile& input)
{
    AsfHeader header;
    const std::uint64_t inputEnd = std::min(input.Size(), kPositionLimit - 1);
    if (inputEnd < kHeaderHeadSize || !GuidAt(input, 0, HeaderObjectGuid))
        return header;
    const std::uint64_t size = ReadU64(input, 16);
    if (size < kHeaderHeadSize)
        return header;
    header.Present = size <= inputEnd;
    header.Size = static_cast<std::uint32_t>(std::min(size, inputEnd));

    // A cut header is still walked as far as the input holds it, so that protection is seen.
    const std::uint64_t end = header.Size;
    const std::uint32_t children = ReadU32(input, 24);
    std::uint64_t pos = kHeaderHeadSize;
    for (std::uint32_t i = 0; i < children && end - pos >= kObjectHeadSize; ++i) {
        const auto at = static_cast<std::uint32_t>(pos);
        const std::uint64_t childSize = ReadU64(input, at + 16);
        if (childSize < kObjectHeadSize || childSize > end - pos)
            break;
        if (GuidAt(input, at, FilePropertiesGuid) && childSize >= kFilePropertiesSize)
            ReadFileProperties(input, at, header);
        else if (GuidAt(input, at, StreamPropertiesGuid) && childSize >= kStreamPropertiesHeadSize)
            ReadStreamProperties(input, at, childSize, header);
        else if (GuidAt(input, at, ContentEncryptionGuid) || GuidAt(input, at, ExtendedContentEncryptionGuid))
            header.Protected = true;
        pos += childSize;
    }
    return header;
}

bool TakeStreamFormat(InputFile& input, const AsfHeader& header, TWmaStreamInfo& info)
{
    if (!header.Audio)
        return false;
    ReadFormatRecord(input, header.Audio->RecordAt, info);
    return true;
}

}  // namespace tavolin
