#pragma once
// Case folding that leaves every byte of a multi-byte character as it is.
#include <string>
#include <string_view>

namespace tavolin {

// Lower-cases ASCII A to Z and nothing else.
std::string LowerCaseAscii(std::string_view text);

}  // namespace tavolin
