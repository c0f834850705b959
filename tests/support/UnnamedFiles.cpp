#include "tests/support/UnnamedFiles.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavolin::test {
namespace {

// The flag bit that only O_TMPFILE sets (it includes O_DIRECTORY).
constexpr unsigned kUnnamedBit = O_TMPFILE & ~O_DIRECTORY;

// Where the low 32 bits of the system call's argument stand (little-endian).
constexpr unsigned Argument(int i)
{
    return static_cast<unsigned>(offsetof(seccomp_data, args) + sizeof(std::uint64_t) * static_cast<unsigned>(i));
}

// Installs the filter for this process and those it starts; returns why it cannot, or "".
std::string Install(sock_filter* filter, std::size_t length)
{
    const sock_fprog program{static_cast<unsigned short>(length), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return std::string("no system call filter: ") + std::strerror(errno);
    return "";
}

// The system call number call with the flag set in its argument fails with error; every other call passes.
std::string RefuseFlagged(unsigned call, int argument, unsigned flag, int error)
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Argument(argument)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, flag, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
    };
    return Install(filter, sizeof filter / sizeof filter[0]);
}

}  // namespace

std::string RefuseUnnamedFiles()
{
    // open(path, flags) and openat(folder, path, flags) with the bit fail; every other call passes.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 8),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Argument(2)),
        BPF_STMT(BPF_JMP | BPF_JA | BPF_K, 2),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Argument(1)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    if (std::string reason = Install(filter, sizeof filter / sizeof filter[0]); !reason.empty())
        return reason;
    // The filter must be seen to work, or a test that relies on it would try nothing.
    const int fd = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return "the system call filter let an unnamed file through";
    }
    return errno == EOPNOTSUPP ? "" : std::string("an unnamed file failed otherwise: ") + std::strerror(errno);
}

std::string RefuseUnnamedFilesAndNoReplace()
{
    if (std::string reason = RefuseUnnamedFiles(); !reason.empty())
        return reason;
    // renameat2(from folder, from, to folder, to, flags)
    if (std::string reason = RefuseFlagged(__NR_renameat2, 4, RENAME_NOREPLACE, EINVAL); !reason.empty())
        return reason;
    // Of names that do not exist: without the filter, the call fails with ENOENT.
    if (::renameat2(AT_FDCWD, "tavolin-no-such-name", AT_FDCWD, "tavolin-no-such-name-2", RENAME_NOREPLACE) == 0 ||
        errno != EINVAL)
        return "the system call filter let a rename without replacing through";
    return "";
}

std::string RefuseEmptyPathLinks()
{
    // linkat(from folder, from, to folder, to, flags)
    if (std::string reason = RefuseFlagged(__NR_linkat, 4, AT_EMPTY_PATH, ENOENT); !reason.empty())
        return reason;
    const int fd = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::string("no unnamed file here: ") + std::strerror(errno);
    const bool refused = ::linkat(fd, "", AT_FDCWD, "tavolin-empty-path-link", AT_EMPTY_PATH) != 0 && errno == ENOENT;
    if (!refused)
        ::unlink("tavolin-empty-path-link");
    ::close(fd);
    return refused ? "" : "the system call filter let a link by descriptor through";
}

}  // namespace tavolin::test
