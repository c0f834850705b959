#pragma once
// What an output with its tags kept carries besides its header and blocks: a fact
// chunk with the number of samples, when the input says it, and the tags, as a
// LIST/INFO chunk and as an ID3v2 chunk, each only when it holds something.
#include "conversion/InputTags.h"
#include "platform/OutputSink.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavolin {

// fact and LIST go between the format chunk and the data chunk; the ID3v2 chunk after
// the data, where every reader tried finds it (MediaInfo loses the length of a file whose
// ID3v2 chunk comes before its data).
struct TagChunks {
    std::vector<std::uint8_t> BeforeData;
    std::vector<std::uint8_t> AfterData;

    // The bytes after a data chunk of dataLength: its pad byte, when odd, and the chunks.
    std::uint64_t AfterDataSize(std::uint64_t dataLength) const
    {
        return AfterData.empty() ? 0 : dataLength % 2 + AfterData.size();
    }
};

TagChunks RenderTagChunks(std::optional<std::uint32_t> sampleCount, const InputTags& tags);

// Writes what follows the data chunk of dataLength bytes.
void WriteChunksAfterData(OutputSink& output, const TagChunks& chunks, std::uint64_t dataLength);

}  // namespace tavolin
