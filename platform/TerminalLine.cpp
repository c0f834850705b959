#include "platform/TerminalLine.h"

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>

namespace tavolin {
namespace {

// A progress line is a few columns; a longer one is drawn again only in part.
constexpr std::size_t kShownCapacity = 128;

struct ShownLine {
    char erasure[kShownCapacity];
    std::size_t erasureLength;
    char drawing[kShownCapacity];
    std::size_t drawingLength;
};

// Two copies, so that a handler that interrupts a Draw reads a whole one: the next is
// written while the other stays published, then published in one atomic store.
ShownLine shownLines[2];
std::atomic<int> published{-1};  // the index in shownLines, -1 while no line is shown
static_assert(std::atomic<int>::is_always_lock_free);

// "\r", spaces over width columns and the two a terminal echoes ^C or ^Z in, "\r" again.
std::string Erasure(std::size_t width)
{
    std::string erasure = "\r";
    erasure.append(width + 2, ' ');
    return erasure += '\r';
}

void Publish(std::string_view text, std::size_t width)
{
    const int next = published.load() == 0 ? 1 : 0;
    ShownLine& line = shownLines[next];
    const std::string erasure = Erasure(std::min(width, kShownCapacity - 4));
    line.erasureLength = erasure.copy(line.erasure, kShownCapacity);
    line.drawing[0] = '\r';
    line.drawingLength = 1 + text.copy(line.drawing + 1, kShownCapacity - 1);
    published.store(next);
}

}  // namespace

void TerminalLine::Draw(std::string_view text)
{
    // Spaces over what a longer line left; the cursor stays on the line.
    const std::size_t padding = width_ > text.size() ? width_ - text.size() : 0;
    width_ = std::max(width_, text.size());
    // Known before it is written: a signal that comes first erases a line not yet there, which is harmless.
    Publish(text, width_);
    std::string drawn = "\r";
    drawn += text;
    drawn.append(padding, ' ');
    terminal_ << drawn << std::flush;
}

// Spaces over the line, which every console shows as written, then back to its start.
void TerminalLine::Erase()
{
    if (width_ == 0)
        return;
    terminal_ << Erasure(width_) << std::flush;
    published.store(-1);
    width_ = 0;
}

std::string_view ShownLineErasure()
{
    const int index = published.load();
    return index < 0 ? std::string_view() : std::string_view(shownLines[index].erasure, shownLines[index].erasureLength);
}

std::string_view ShownLineDrawing()
{
    const int index = published.load();
    return index < 0 ? std::string_view() : std::string_view(shownLines[index].drawing, shownLines[index].drawingLength);
}

}  // namespace tavolin
