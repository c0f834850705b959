/*
 * Formats the run's log lines from a RunRecord by index and hands them to the outlets only when
 * those keep a log, so no string is built otherwise. Index 4 takes the block count, any index past
 * it gives the mode line, and indexes 2 and 5 onward read Format, which must then be present.
 */
#include "conversion/RunLog.h"

#include "platform/Format.h"

namespace tavolin {

// Each value as a signed 32-bit number, as %d prints it; the 16-bit ones sign-extended.
std::string LogLine(const RunRecord& record, std::size_t index, std::int32_t count)
{
    switch (index) {
    case 0: return Format("size %d", static_cast<std::int32_t>(record.InputSize));
    case 1: return Format("byte/frame %d", ShownBlockSize(record.Plan));
    case 2:
        // The byte rate is printed twice: as a signed decimal, then as hex of the unsigned value.
        return Format("byte/sec %d %X", static_cast<std::int32_t>(record.Format->AvgBytesPerSec),
                      record.Format->AvgBytesPerSec);
    case 3: return Format("Start Add %d", static_cast<std::int32_t>(record.Stride.DataStart));
    case kCountLine: return Format("cnt %d", count);
    default:
        return Format("mode %d sampling %d bpsample %d", static_cast<std::int16_t>(record.Format->Channels),
                      static_cast<std::int32_t>(record.Format->SamplesPerSec),
                      static_cast<std::int16_t>(record.Format->BitsPerSample));
    }
}

void AppendLogLine(Outlets& outlets, const RunRecord& record, std::size_t index, std::int32_t count)
{
    if (outlets.KeepsLog())
        outlets.AppendLog(LogLine(record, index, count));
}

void AppendFirstLogLines(Outlets& outlets, const RunRecord& record)
{
    // Without a format record only the size and block-size lines are made; with one, indexes 0
    // through 3.
    for (std::size_t index = 0; index < (record.Format ? kCountLine : 2); ++index)
        AppendLogLine(outlets, record, index);
}

}  // namespace tavolin
