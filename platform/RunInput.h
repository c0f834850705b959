#pragma once
// What a run reads: the input's bytes, the path its errors and its output's name
// are made from, and a last check that no one wrote it meanwhile.
#include "platform/ByteSource.h"

#include <string>

namespace tavolin {

class RunInput : public ByteSource {
public:
    // The path the input was opened by.
    virtual const std::string& Path() const = 0;

    // Called after the last read: throws PlatformError Read when the input was
    // changed since it was opened, so that bytes of two versions are never joined.
    virtual void CheckUnchanged() = 0;
};

}  // namespace tavolin
