#pragma once
// What a run knows of its input before it writes: every value the probes take, in
// one plain record that the log and the output are made from.
#include "conversion/AsfHeader.h"
#include "conversion/AsfProbes.h"
#include "conversion/BlockCopy.h"
#include "conversion/CodecVersion.h"
#include "conversion/FixedStrideCopy.h"
#include "conversion/WmaFormatRecord.h"
#include "platform/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavolin {

struct RunRecord {
    std::string CodecName;  // empty when the input holds no codec entry
    CodecVersion Version = CodecVersion::Version8;  // as the outlets read it back: it gives the stride
    std::uint64_t InputSize = 0;
    AsfHeader Header;
    FixedStride Stride;  // the fixed offsets' layout: the header size, the block size and the data start
    CopyPlan Plan;       // the copy the packets allow
    std::optional<WmaFormatRecord> Format;  // the values the output's header carries; none ends the run
};

// The codec name when the input's first read-ahead window holds it; search has then
// examined the window, and goes on from there when it does not.
std::optional<std::string> CodecNameInFirstWindow(ByteSource& input, CodecNameSearch& search);

// The record of the input, with the codec name found and the version the outlets
// read back. A protected input's record holds the header alone: it is refused
// before anything past the header is read.
RunRecord ProbeInput(ByteSource& input, std::string codecName, CodecVersion version);

}  // namespace tavolin
