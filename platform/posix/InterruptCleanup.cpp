#include "platform/posix/InterruptCleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace tavolin {
namespace {

constexpr int kSlots = 8;  // one run holds one output; a few spare for callers that hold more
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

struct Slot {
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
};

Slot slots[kSlots];
struct sigaction previous[std::size(kSignals)];

void RemoveAndRaise(int signal)
{
    // Only async-signal-safe calls here: unlink, sigaction, raise.
    for (Slot& slot : slots)
        if (slot.used.load())
            ::unlink(slot.path);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == signal)
            ::sigaction(signal, &previous[i], nullptr);
    ::raise(signal);
}

void InstallHandlers()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        ::sigaction(kSignals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler == SIG_IGN)
            continue;  // a signal the caller chose to ignore (nohup) stays ignored
        action.sa_handler = RemoveAndRaise;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(kSignals[i], &action, nullptr);
    }
}

}  // namespace

int RemoveOnInterrupt(const std::string& path)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = slots[i];
        if (slot.used.load())
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true);
        return i;
    }
    return -1;
}

void ReleaseInterruptSlot(int slot)
{
    if (slot >= 0 && slot < kSlots)
        slots[slot].used.store(false);
}

}  // namespace tavolin
