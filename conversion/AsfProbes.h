#pragma once
// Values a run takes from the input by fixed offsets and byte-pattern searches.
#include "conversion/AsfLayout.h"
#include "conversion/WmaFormatRecord.h"
#include "platform/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavolin {

// The search for the name of the first audio codec entry (the low byte of each
// UTF-16 unit), made in steps, so that it can go along with other reads of the
// input: every position is examined once, in order, whatever the steps.
class CodecNameSearch {
public:
    explicit CodecNameSearch(std::uint64_t inputSize);

    // Examines each position whose marker would end by upTo, or every position left
    // once upTo reaches the input's end; the name once an audio entry is found.
    std::optional<std::string> Advance(ByteSource& input, std::uint64_t upTo);

    // The first position not examined yet.
    std::uint64_t Next() const { return next_; }

    // Whether no position is left to examine.
    bool Ended() const { return next_ + CodecMarker.Bytes.size() > end_; }

private:
    std::uint64_t end_;
    std::uint64_t next_ = 0;
};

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
