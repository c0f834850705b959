#pragma once
// Standard input, output and error that the caller closed: a file the program
// opens next would take their numbers, and a report meant for the console
// would land in it.
namespace tavolin {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed; call first
// thing in main, before anything else is opened.
void OpenClosedStandardDescriptors();

}  // namespace tavolin
