/*
 * Turns the header's play duration (100 ns units) less its preroll (milliseconds) into a sample
 * count at the given rate, rounded to the nearest sample.
 */
#include "conversion/SampleCount.h"

#include <limits>

namespace tavolin {
namespace {

constexpr std::uint64_t kUnitsPerSecond = 10'000'000;  // File Properties count in 100 ns
constexpr std::uint64_t kUnitsPerMillisecond = 10'000;

}  // namespace

std::optional<std::uint32_t> SampleCount(const AsfHeader& header, std::uint32_t samplesPerSec)
{
    const std::uint64_t preroll = header.Preroll;
    // Comparing in whole milliseconds needs no multiplication; a 3000 ms preroll against
    // 25,000,000 units (2500 ms) gives none.
    if (preroll > header.PlayDuration / kUnitsPerMillisecond || samplesPerSec == 0)
        return std::nullopt;
    const std::uint64_t played = header.PlayDuration - preroll * kUnitsPerMillisecond;
    // Whole seconds and the rest apart, so that no product passes 64 bits.
    const std::uint64_t seconds = played / kUnitsPerSecond;
    const std::uint64_t rest = played % kUnitsPerSecond;
    if (played == 0 || seconds > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    // For 2.5 s at 44100: 2 × 44100 plus (5,000,000 × 44100 + 5,000,000) / 10,000,000 = 22050,
    // giving 110250.
    const std::uint64_t samples = seconds * samplesPerSec + (rest * samplesPerSec + kUnitsPerSecond / 2) / kUnitsPerSecond;
    if (samples > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(samples);
}

}  // namespace tavolin
