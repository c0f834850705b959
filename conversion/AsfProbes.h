#pragma once
// Values a run takes from the input by fixed offsets and byte-pattern searches.
#include "conversion/AsfLayout.h"
#include "conversion/WmaStreamInfo.h"
#include "platform/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavolin {

// 86D15241-311D-11D0-A3A4-00A0C90348F6, the Codec List Object's reserved field
inline constexpr GuidBytes CodecMarker = {0x41, 0x52, 0xD1, 0x86, 0x1D, 0x31, 0xD0, 0x11,
                                          0xA3, 0xA4, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0xF6};

bool SameGuidBytes(const std::uint8_t* a, const std::uint8_t* b);

// Name of the first audio codec entry (the low byte of each UTF-16 unit);
// empty when the input holds none.
std::string FindCodecName(ByteSource& input);

// FindCodecName's search made in steps, so that it can go along with other reads
// of the input: every position is examined once, in order, whatever the steps.
class CodecNameSearch {
public:
    explicit CodecNameSearch(std::uint64_t inputSize);

    // Examines each position whose marker would end by upTo, or every position left
    // once upTo reaches the input's end; the name once an audio entry is found.
    std::optional<std::string> Advance(ByteSource& input, std::uint64_t upTo);

    // The first position not examined yet.
    std::uint64_t Next() const { return next_; }

private:
    std::uint64_t end_;
    std::uint64_t next_ = 0;
};

// 1 for a name containing "Media Audio 9", else 0.
int VersionIndexOf(const std::string& name);

// The fixed layout's block size, 19 bytes into the first data packet, whose
// Data Object stands at dataObjectAt.
std::int32_t ReadBlockSize(ByteSource& input, std::uint32_t dataObjectAt);

// Whether the record's first four bytes are the WMA tag and a channel count of 1 or 2.
bool IsWmaRecordStart(const std::uint8_t* bytes);

// The first WMA format record within the first 4096 bytes.
std::optional<WmaFormatRecord> FindAudioFormat(ByteSource& input);

// The six values of a format record that stands at pos.
WmaFormatRecord ReadFormatRecord(ByteSource& input, std::uint32_t pos);

}  // namespace tavolin
