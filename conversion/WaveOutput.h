#pragma once
// The output written from a run's record: the blocks by the copy its plan names,
// under the WAVE header the record gives, with the log's count and mode.
#include "conversion/ConversionResult.h"
#include "conversion/Outlets.h"
#include "conversion/RunRecord.h"
#include "conversion/TagChunks.h"
#include "platform/ByteSource.h"
#include "platform/OutputSink.h"

#include <string>

namespace tavolin {

// The record holds a format record, and its first four log lines are shown. Ends
// with the notice "end", or with NoAudioData without one whole block; the faults of
// the count propagate as ConversionError, outputPath naming the output in them. The
// tags' chunks, empty when they are not kept, stand around the data.
ConversionResult WriteOutput(const RunRecord& record, ByteSource& input, OutputSink& output, Outlets& outlets,
                             const std::string& outputPath, const TagChunks& tags = {});

}  // namespace tavolin
