#include "conversion/RunLog.h"

#include "platform/Format.h"

namespace tavolin {

// Each value as a signed 32-bit number, as %d prints it; the 16-bit ones sign-extended.
std::vector<std::string> LogLines(const RunRecord& record, std::optional<std::int32_t> count)
{
    std::vector<std::string> lines = {Format("size %d", static_cast<std::int32_t>(record.InputSize)),
                                      Format("byte/frame %d", ShownBlockSize(record.Plan))};
    if (!record.Format)
        return lines;
    const WmaFormatRecord& format = *record.Format;
    lines.push_back(Format("byte/sec %d %X", static_cast<std::int32_t>(format.AvgBytesPerSec), format.AvgBytesPerSec));
    lines.push_back(Format("Start Add %d", static_cast<std::int32_t>(record.Stride.DataStart)));
    if (!count)
        return lines;
    lines.push_back(Format("cnt %d", *count));
    lines.push_back(Format("mode %d sampling %d bpsample %d", static_cast<std::int16_t>(format.Channels),
                           static_cast<std::int32_t>(format.SamplesPerSec),
                           static_cast<std::int16_t>(format.BitsPerSample)));
    return lines;
}

}  // namespace tavolin
