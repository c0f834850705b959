#pragma once
// Values a run takes from the input by fixed offsets and byte-pattern searches.
#include "InputFile.h"
#include "WmaStreamInfo.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavolin {

using GuidBytes = std::array<std::uint8_t, 16>;

// The Codec List Object's reserved GUID 86D15241-311D-11D0-A3A4-00A0C90348F6 as stored.
inline constexpr GuidBytes CodecMarker = {0x41, 0x52, 0xD1, 0x86, 0x1D, 0x31, 0xD0, 0x11,
                                          0xA3, 0xA4, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0xF6};
// The Data Object's GUID 75B22636-668E-11CF-A6D9-00AA0062CE6C as stored.
inline constexpr GuidBytes DataObjectGuid = {0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                             0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

bool SameGuidBytes(const std::uint8_t* a, const std::uint8_t* b);

// Name of the first audio codec entry (the low byte of each UTF-16 unit);
// empty when the input holds none.
std::string FindCodecName(InputFile& input);

// 1 for a name containing "Media Audio 9", else 0.
int VersionIndexOf(const std::string& name);

// HeaderSize at offset 16 and BlockSize 19 bytes into the first data packet.
void ReadBlockLayout(InputFile& input, TWmaStreamInfo& info);

// Searches the first 4096 bytes for the WMA format record and, when found, fills
// Channels, SamplesPerSec, AvgBytesPerSec, BitsPerSample, EncodeOptions and SuperBlockAlignLow.
bool FindAudioFormat(InputFile& input, TWmaStreamInfo& info);

// Where the blocks end: the end of a Data Object standing at HeaderSize, when
// there is one and the input reaches that far, else FileSize.
std::uint32_t FindDataEnd(InputFile& input, const TWmaStreamInfo& info);

}  // namespace tavolin
