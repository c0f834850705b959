#pragma once
// A run's files in memory: a folder of names and their bytes, which each output
// joins once committed, so that a whole run needs no disk.
#include "platform/RunFiles.h"
#include "tests/support/TestFiles.h"

#include <map>
#include <string>

namespace tavolin::test {

using MemoryFolder = std::map<std::string, ByteVector>;

// The input is folder's file inputName, read in place: the folder must hold it and
// outlive the run. Each output is put in folder by its name once committed.
RunFiles MemoryRunFiles(MemoryFolder& folder, const std::string& inputName);

}  // namespace tavolin::test
