#pragma once
// Named temporary files that a signal must not leave behind. A fatal signal
// removes every registered file, then takes its usual effect, so the shell sees
// the exit status it expects from that signal.
#include <string>

namespace tavolin {

// Registers path for removal on every signal that ends the process and can be caught;
// returns the slot to release, or -1 when every slot is taken.
int RemoveOnInterrupt(const std::string& path);
void ReleaseInterruptSlot(int slot);

}  // namespace tavolin
