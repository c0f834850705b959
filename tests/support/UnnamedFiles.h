#pragma once
// A system that refuses unnamed files, as some file systems do, so that the named
// temporary output and its clean-up can be tried on any disk; one that also refuses
// the rename that replaces nothing; and one that names unnamed files as older kernels do.
#include <string>

namespace tavolin::test {

// From now on, opening with O_TMPFILE fails with EOPNOTSUPP in this process and those it
// starts. It cannot be undone: call it in a child process. Returns why it cannot, or "".
std::string RefuseUnnamedFiles();

// The same, and renameat2 with RENAME_NOREPLACE fails with EINVAL, as on NFS or a FUSE file
// system without the flag: the temporary output takes its name the other way.
std::string RefuseUnnamedFilesAndNoReplace();

// From now on, linkat with AT_EMPTY_PATH fails with ENOENT in this process and those it
// starts, as kernels before 6.10 answer a caller without privilege: an unnamed output gets
// its name through /proc. Call it in a child process; returns why it cannot, or "".
std::string RefuseEmptyPathLinks();

}  // namespace tavolin::test
