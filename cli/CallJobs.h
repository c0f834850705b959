#pragma once
// A whole call: its plan, then its runs on as many threads as it has jobs, each file's report
// printed whole and in the call's order, and its summary.
#include "cli/CallArguments.h"
#include "platform/CodePage.h"

#include <cstddef>
#include <iosfwd>

namespace tavolin {

// The jobs of a call that names none: the online processors, up to where more stopped helping
// in the collection benchmark (bench/run-collection).
std::size_t DefaultJobs();

// True when every file converted or was skipped; errIsTerminal: err shows the progress line.
bool ConvertCall(const CallRequest& request, CodePage codePage, std::ostream& out, std::ostream& err,
                 bool errIsTerminal);

}  // namespace tavolin
