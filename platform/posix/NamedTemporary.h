#pragma once
// A seam for tests: outputs take the named temporary file, as they do on a file
// system that refuses unnamed ones, so that its clean-up can be tried here.
namespace tavolin {

void ForceNamedTemporary(bool force);

}  // namespace tavolin
