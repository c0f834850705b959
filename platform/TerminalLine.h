#pragma once
// The one line a console program keeps rewriting on its terminal (the progress), drawn
// and erased here so that the signal handlers know it: a signal that ends or stops the
// process erases it first (POSIX), so that the terminal's echoed ^C or ^Z and the shell's
// words start a clean line, and a run continued after Ctrl-Z draws it again.
#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace tavolin {

class TerminalLine {
public:
    // terminal: where the line is drawn, standard error when that is a terminal.
    explicit TerminalLine(std::ostream& terminal) : terminal_(terminal) {}

    // Writes text over the line shown, in one write, the cursor left after it.
    void Draw(std::string_view text);
    // Writes spaces over the line shown and goes back to its start; nothing when none is.
    void Erase();

private:
    std::ostream& terminal_;
    std::size_t width_ = 0;  // of the longest text drawn since the line was last erased
};

// For the signal handlers, async-signal-safe: the bytes that erase the line last drawn,
// and those that draw it again, as of the last Draw or Erase; empty while none is shown.
std::string_view ShownLineErasure();
std::string_view ShownLineDrawing();

}  // namespace tavolin
