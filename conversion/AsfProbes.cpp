#include "conversion/AsfProbes.h"

#include "conversion/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tavolin {
namespace {

constexpr std::uint32_t kFormatSearchPositions = 4096;

// Reads the codec entry behind a marker at p; empty when it is not an audio entry with a name.
// skip is how far the search moves on from p when it is not.
std::string ReadAudioCodecEntry(ByteSource& input, std::uint32_t p, std::uint32_t& skip)
{
    if (ReadU16(input, p + 20) != 2) {
        skip = 23;
        return {};
    }
    const int length = static_cast<std::int16_t>(ReadU16(input, p + 22));
    if (length - 1 <= 0) {
        skip = 25;
        return {};
    }
    // The UTF-16 units in one read; past the input's end they read as zeros.
    std::vector<std::uint8_t> units(2 * static_cast<std::size_t>(length - 1));
    input.ReadAt(p + 24, units.data(), units.size());
    std::string name(static_cast<std::size_t>(length - 1), '\0');
    for (std::size_t k = 0; k < name.size(); ++k)
        name[k] = static_cast<char>(units[2 * k]);
    return name;
}

// The first position in bytes at which the whole marker stands, or npos.
std::size_t FindMarker(std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const last = bytes.data() + bytes.size() - CodecMarker.Bytes.size();
    while (at <= last) {
        at = static_cast<const std::uint8_t*>(std::memchr(at, CodecMarker.Bytes[0], static_cast<std::size_t>(last - at) + 1));
        if (at == nullptr)
            return std::string::npos;
        if (SameGuidBytes(at, CodecMarker.Bytes.data()))
            return static_cast<std::size_t>(at - bytes.data());
        ++at;
    }
    return std::string::npos;
}

}  // namespace

CodecNameSearch::CodecNameSearch(std::uint64_t inputSize) : end_(std::min(inputSize, kPositionLimit)) {}

std::optional<std::string> CodecNameSearch::Advance(ByteSource& input, std::uint64_t upTo)
{
    const std::uint64_t limit = std::min(upTo, end_);
    while (next_ + CodecMarker.Bytes.size() <= limit) {
        // Every position is a candidate; the buffered bytes are searched without a read per position.
        const auto bytes = input.Peek(static_cast<std::uint32_t>(next_), CodecMarker.Bytes.size());
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), limit - next_));
        if (length < CodecMarker.Bytes.size()) {
            next_ = end_;  // the input held less than its size said: nothing more to search
            break;
        }
        const std::size_t hit = FindMarker(bytes.first(length));
        if (hit == std::string::npos) {
            next_ += length - CodecMarker.Bytes.size() + 1;
            continue;
        }
        next_ += hit;
        std::uint32_t skip = 0;
        std::string name = ReadAudioCodecEntry(input, static_cast<std::uint32_t>(next_), skip);
        if (!name.empty())
            return name;
        next_ += skip;
    }
    return std::nullopt;
}

std::int32_t ReadBlockSize(ByteSource& input, std::uint32_t dataObjectAt)
{
    return static_cast<std::int32_t>(ReadU32(input, dataObjectAt + kBlockSizeAfterHeader));
}

bool IsWmaRecordStart(const std::uint8_t* bytes)
{
    return U16At(bytes) == kWmaFormatTag && (bytes[2] == 1 || bytes[2] == 2) && bytes[3] == 0;
}

std::optional<WmaFormatRecord> FindAudioFormat(ByteSource& input)
{
    // Read at once; past the input's end the bytes stay zero, as a short read leaves them.
    std::uint8_t bytes[kFormatSearchPositions + 3] = {};
    input.ReadAt(0, bytes, sizeof bytes);
    // Only a position that holds the tag's low byte can start a record.
    const std::uint8_t* const end = bytes + kFormatSearchPositions;
    const std::uint8_t* at = bytes;
    while ((at = static_cast<const std::uint8_t*>(
                std::memchr(at, kWmaFormatTag & 0xFF, static_cast<std::size_t>(end - at)))) != nullptr) {
        if (IsWmaRecordStart(at))
            return ReadFormatRecord(input, static_cast<std::uint32_t>(at - bytes));
        ++at;
    }
    return std::nullopt;
}

WmaFormatRecord ReadFormatRecord(ByteSource& input, std::uint32_t pos)
{
    WmaFormatRecord record;
    record.Channels = ReadU16(input, pos + kRecordChannelsAt);
    record.SamplesPerSec = ReadU32(input, pos + kRecordSamplesPerSecAt);
    record.AvgBytesPerSec = ReadU32(input, pos + kRecordAvgBytesPerSecAt);
    record.BitsPerSample = ReadU16(input, pos + kRecordBitsPerSampleAt);
    record.EncodeOptions = ReadU16(input, pos + kRecordEncodeOptionsAt);
    record.SuperBlockAlignLow = ReadU16(input, pos + kRecordSuperBlockAlignAt);
    return record;
}

}  // namespace tavolin
