#include "platform/posix/ScanGuard.h"

#include "platform/ByteSource.h"

#include <atomic>
#include <csetjmp>

namespace tavolin {
namespace {

std::atomic<bool> installed{false};

// Per thread, as each thread's faults are its own; initial-exec, as the handler reads it
// and no other model is safe to use in a signal handler.
thread_local sigjmp_buf* activeScan __attribute__((tls_model("initial-exec"))) = nullptr;

}  // namespace

bool ScanGuardInstalled() { return installed.load(); }

void MarkScanGuardInstalled() { installed.store(true); }

bool GuardedFindPattern(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern,
                        std::size_t& hit)
{
    sigjmp_buf back;
    // The mask is saved and restored: the handler runs with SIGBUS blocked, and a scan
    // cut short once must still catch the next fault.
    if (sigsetjmp(back, 1) != 0) {
        activeScan = nullptr;
        return false;
    }
    activeScan = &back;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    hit = FindPattern(bytes, pattern);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    activeScan = nullptr;
    return true;
}

void LeaveFaultedScan()
{
    if (activeScan != nullptr)
        siglongjmp(*activeScan, 1);
}

}  // namespace tavolin
