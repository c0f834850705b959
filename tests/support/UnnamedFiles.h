#pragma once
// A system that refuses unnamed files, as some file systems do, so that the named
// temporary output and its clean-up can be tried on any disk.
#include <string>

namespace tavolin::test {

// From now on, opening with O_TMPFILE fails with EOPNOTSUPP in this process and those it
// starts. It cannot be undone: call it in a child process. Returns why it cannot, or "".
std::string RefuseUnnamedFiles();

}  // namespace tavolin::test
