/*
 * Makes folder symbolic links and tells them apart on both platforms. On Windows, LinkFolder first
 * looks up Wine's wine_get_unix_file_name in kernel32. When the export is absent it uses
 * std::filesystem. When it is present it turns the link's absolute path into a Unix name and makes
 * the link with a direct Linux system call. On Windows, IsLink reads file attributes, so any
 * reparse point counts as a link.
 */
#include "tests/support/FolderLinks.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tavolin::test {

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

// Wine runs the program in a Linux process, which may make the kernel's own call: symlinkat,
// relative to no folder (AT_FDCWD). Returns the call's result, 0 or minus errno.
long UnixSymbolicLink(const char* target, const char* link)
{
    long result = 0;
#if defined(__x86_64__)
    __asm__ volatile("syscall" : "=a"(result) : "a"(266L), "D"(target), "S"(-100L), "d"(link) : "rcx", "r11", "memory");
#elif defined(__i386__)
    __asm__ volatile("int $0x80" : "=a"(result) : "a"(304L), "b"(target), "c"(-100L), "d"(link) : "memory");
#else
#error "no Linux system call for this architecture"
#endif
    return result;
}

}  // namespace

void LinkFolder(const std::string& target, const std::string& link)
{
    using UnixName = char*(CDECL*)(const WCHAR*);
    const auto unixName =
        reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name"));
    // No such export means plain Windows, where the standard library's directory symlink is used
    // with backslash separators.
    if (!unixName) {
        fs::create_directory_symlink(fs::path(target).make_preferred(), fs::path(link).make_preferred());
        return;
    }
    char* unixLink = unixName(fs::absolute(fs::path(link).make_preferred()).c_str());
    // A null Unix name counts as a failure, and so does any nonzero result of the system call.
    const long made = unixLink ? UnixSymbolicLink(target.c_str(), unixLink) : -1;
    // The Unix name is freed before the result is checked, so a throw does not leave it allocated.
    HeapFree(GetProcessHeap(), 0, unixLink);
    if (made != 0)
        throw std::runtime_error("no Unix symbolic link at " + link);
}

bool IsLink(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
#else
void LinkFolder(const std::string& target, const std::string& link) { fs::create_directory_symlink(target, link); }

bool IsLink(const fs::path& path) { return fs::is_symlink(path); }
#endif

}  // namespace tavolin::test
