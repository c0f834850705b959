#pragma once
// What an output with its tags kept carries between its format chunk and its data: a
// fact chunk with the number of samples, when the input says it, and the tags, as a
// LIST/INFO chunk and as an ID3v2 chunk, each only when it holds something.
#include "conversion/InputTags.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavolin {

std::vector<std::uint8_t> RenderTagChunks(std::optional<std::uint32_t> sampleCount, const InputTags& tags);

}  // namespace tavolin
