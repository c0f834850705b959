#pragma once
// The notices a run ends with; the fronts word them (texts/Messages.h).
namespace tavolin {

enum class Notice {
    End,            // the run converted the file
    NoAudioFormat,  // no WMA format record
    NoAudioData,    // not one whole block to copy
    Protected,      // the content is encrypted
};

}  // namespace tavolin
