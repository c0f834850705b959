#pragma once
// printf-style formatting into a std::string.
#include <string>

namespace tavolin {

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

}  // namespace tavolin
