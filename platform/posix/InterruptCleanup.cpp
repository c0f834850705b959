#include "platform/InterruptCleanup.h"

#include "platform/TemporaryRemovals.h"
#include "platform/TerminalLine.h"

#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <string_view>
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
void RemoveFolder(RemovalFolder folder, const char* path) { ::unlinkat(folder.fd, path, AT_REMOVEDIR); }  // only when empty

// The progress line is only ever shown on standard error, when that is a terminal.
void WriteToTerminal(std::string_view bytes)
{
    if (!bytes.empty())
        (void)::write(STDERR_FILENO, bytes.data(), bytes.size());
}

void RemoveAndRaise(int signal)
{
    // Only async-signal-safe calls here: write, unlinkat, sigaction, raise. The signal raised
    // here waits until the handler returns, then ends the process as it would have.
    WriteToTerminal(ShownLineErasure());
    RemoveHeldFiles(Unlink, RemoveFolder);
    ::sigaction(signal, &previous[signal], nullptr);
    ::raise(signal);
}

// Ctrl-Z: the process stops as it would have, here, with its line erased; continued, it
// draws the line again and goes on where it was.
void EraseAndStop(int signal)
{
    WriteToTerminal(ShownLineErasure());
    struct sigaction ours {};
    ::sigaction(signal, &previous[signal], &ours);
    ::raise(signal);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop itself, until SIGCONT
    ::sigaction(signal, &ours, nullptr);
    WriteToTerminal(ShownLineDrawing());
}

// flags: SA_RESETHAND for a handler that ends the process; SA_RESTART for one the run goes on after.
void InstallHandler(int signal, void (*handler)(int), int flags)
{
    if (::sigaction(signal, nullptr, &previous[signal]) != 0 || previous[signal].sa_handler == SIG_IGN)
        return;  // a signal the caller chose to ignore (nohup) stays ignored
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);  // no second signal ends the process while a file is being removed
    action.sa_flags = flags;
    ::sigaction(signal, &action, nullptr);
}

void InstallHandlers()
{
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : kSignals)
        InstallHandler(signal, RemoveAndRaise, SA_RESETHAND);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        InstallHandler(signal, RemoveAndRaise, SA_RESETHAND);
    InstallHandler(SIGTSTP, EraseAndStop, SA_RESTART);
}

}  // namespace

void InstallInterruptCleanup()
{
    // Once: a second install would take the handler itself for the action to restore.
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
}

}  // namespace tavolin
