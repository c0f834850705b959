#pragma once
// Path splitting on 8-bit strings that knows double-byte code pages: a byte
// counts as a delimiter only when it is not the trail byte of a character.
#include "platform/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavolin {

// Index of the last byte of path that is one of delimiters, or npos.
std::size_t LastDelimiter(std::string_view path, std::string_view delimiters, CodePage codePage);

// From the last "." that stands after every directory delimiter, the "." included;
// empty when there is none.
std::string ExtractFileExt(std::string_view path, CodePage codePage);

// The path less its extension (as ExtractFileExt finds it), then newExt.
std::string ChangeFileExt(std::string_view path, std::string_view newExt, CodePage codePage);

}  // namespace tavolin
