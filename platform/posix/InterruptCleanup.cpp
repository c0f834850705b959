#include "platform/InterruptCleanup.h"

#include "platform/TemporaryRemovals.h"

#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace tavolin {
namespace {

// Every signal whose default action ends the process, but SIGKILL and SIGSTOP's kin, which
// no handler can catch, and SIGXFSZ, which is ignored; the real-time signals are added at run time.
constexpr int kSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP,   SIGABRT, SIGBUS, SIGFPE,
                            SIGSEGV, SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU,
                            SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};

struct sigaction previous[NSIG];  // by signal number

void Unlink(RemovalFolder folder, const char* path) { ::unlinkat(folder.fd, path, 0); }

void RemoveAndRaise(int signal)
{
    // Only async-signal-safe calls here: unlinkat, sigaction, raise. The signal raised here
    // waits until the handler returns, then ends the process as it would have.
    RemoveHeldFiles(Unlink);
    ::sigaction(signal, &previous[signal], nullptr);
    ::raise(signal);
}

void InstallHandler(int signal)
{
    if (::sigaction(signal, nullptr, &previous[signal]) != 0 || previous[signal].sa_handler == SIG_IGN)
        return;  // a signal the caller chose to ignore (nohup) stays ignored
    struct sigaction action {};
    action.sa_handler = RemoveAndRaise;
    sigfillset(&action.sa_mask);  // no second signal ends the process while a file is being removed
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
}

void InstallHandlers()
{
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : kSignals)
        InstallHandler(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        InstallHandler(signal);
}

}  // namespace

void InstallInterruptCleanup()
{
    // Once: a second install would take the handler itself for the action to restore.
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
}

}  // namespace tavolin
