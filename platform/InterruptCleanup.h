#pragma once
// What an interrupted run leaves: nothing. The temporary outputs that have a name are removed
// when a signal ends the process (POSIX), or Ctrl-C, Ctrl-Break or a closed console (Windows).
// On POSIX the terminal's progress line (TerminalLine) is erased first, and Ctrl-Z erases it
// before the process stops and draws it again once it is continued.
namespace tavolin {

// Installs the handlers that remove them; each program's main calls it once at start-up, as
// the process's signal and console handling is the program's to set, not a file's. On POSIX
// a file-size limit (ulimit -f) then fails a write, which the run reports, instead of ending
// the process. The browser has none to install.
void InstallInterruptCleanup();

}  // namespace tavolin
