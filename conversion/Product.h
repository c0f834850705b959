#pragma once
// The program's name as every caption shows it.
namespace tavolin {

inline constexpr const char* kApplicationTitle = "Tavolin";
inline constexpr const char* kVersionCaption = "Tavolin v1.0";

}  // namespace tavolin
