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
// Every signal whose default action ends the process, but SIGKILL and SIGSTOP's
// kin, which no handler can catch; the real-time signals are added at run time.
constexpr int kSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
                            SIGSEGV, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU,
                            SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};

struct Slot {
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
};

Slot slots[kSlots];
struct sigaction previous[NSIG];  // by signal number

void RemoveAndRaise(int signal)
{
    // Only async-signal-safe calls here: unlink, sigaction, raise. A crash signal
    // raised here waits until the handler returns, then ends the process as it would have.
    for (Slot& slot : slots)
        if (slot.used.load())
            ::unlink(slot.path);
    ::sigaction(signal, &previous[signal], nullptr);
    ::raise(signal);
}

void InstallHandler(int signal)
{
    if (::sigaction(signal, nullptr, &previous[signal]) != 0 || previous[signal].sa_handler == SIG_IGN)
        return;  // a signal the caller chose to ignore (nohup) stays ignored
    struct sigaction action {};
    action.sa_handler = RemoveAndRaise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
}

void InstallHandlers()
{
    for (const int signal : kSignals)
        InstallHandler(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        InstallHandler(signal);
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
