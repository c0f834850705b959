#pragma once
// The notices a run, or the window's drop check, shows; their texts are in Messages.h.
namespace tavolin {

enum class Notice {
    End,            // the run converted the file
    NoAudioFormat,  // no WMA format record
    NoAudioData,    // not one whole block to copy
    Protected,      // the content is encrypted
    NotWma,         // a dropped file without the ".wma" extension
};

}  // namespace tavolin
