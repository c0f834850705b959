#pragma once
// How many more files the process may hold open at once: the runs of a call in parallel
// each hold a few, and a low limit (ulimit -n) must cost speed, not the call.
#include <cstddef>

namespace tavolin {

// The descriptors left below the limit now (POSIX); on Windows, where handles have no such
// limit, as many as any call could want.
std::size_t SpareDescriptors();

}  // namespace tavolin
