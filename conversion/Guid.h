#pragma once
// A GUID as a file stores it: 16 bytes, the first three groups little-endian.
#include <array>
#include <cstdint>

namespace tavolin {

struct Guid {
    std::array<std::uint8_t, 16> Bytes{};

    bool operator==(const Guid&) const = default;
};

// The GUID whose 16 bytes stand at bytes.
Guid GuidAt(const std::uint8_t* bytes);

// Whether two byte blocks agree in their first 16 bytes.
bool SameGuidBytes(const std::uint8_t* a, const std::uint8_t* b);

}  // namespace tavolin
