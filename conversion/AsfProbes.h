#pragma once
// Values a run takes from the input by fixed offsets and byte-pattern searches.
#include "conversion/AsfGuids.h"
#include "conversion/WmaStreamInfo.h"
#include "platform/InputFile.h"

#include <cstdint>
#include <string>

namespace tavolin {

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

// Those six values from a format record that stands at pos.
void ReadFormatRecord(InputFile& input, std::uint32_t pos, TWmaStreamInfo& info);

// Where the blocks end: the end of a Data Object standing at HeaderSize, when
// there is one and the input reaches that far, else FileSize.
std::uint32_t FindDataEnd(InputFile& input, const TWmaStreamInfo& info);

}  // namespace tavolin
