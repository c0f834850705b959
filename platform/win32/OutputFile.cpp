#include "platform/OutputFile.h"

#include "platform/PlatformError.h"
#include "platform/TemporaryName.h"
#include "platform/TemporaryRemovals.h"
#include "platform/win32/EarlierOutput.h"
#include "platform/win32/FolderSystem.h"
#include "platform/win32/FullPath.h"
#include "platform/win32/HandleNaming.h"
#include "platform/win32/PathParts.h"
#include "platform/win32/ReplacedMetadata.h"
#include "platform/win32/WideText.h"

#include <algorithm>
#include <utility>
#include <windows.h>

namespace tavolin {
namespace {

constexpr std::size_t kLargestWrite = 1u << 30;      // WriteFile counts in 32 bits
constexpr std::size_t kLongestName = 255;            // UTF-16 units in one path component

bool NameCanExist(const std::string& path)
{
    return win32::Widen(std::string_view(path).substr(win32::NameStart(path))).size() <= kLongestName;
}

// Writes every byte; false when the disk refuses.
bool WriteAll(HANDLE file, const char* bytes, std::size_t n)
{
    while (n > 0) {
        DWORD put = 0;
        if (!WriteFile(file, bytes, static_cast<DWORD>(std::min(n, kLargestWrite)), &put, nullptr) || put == 0)
            return false;
        bytes += put;
        n -= put;
    }
    return true;
}

// A new file with a fresh name in the output's folder, so the rename stays on one volume,
// that the system deletes when its last handle closes, however the process ends.
// FILE_SHARE_DELETE: the console handler may remove it while it is open. tempPath is its
// name as the W functions take it.
HANDLE CreateTemporary(const std::string& path, std::string& tempPath)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    MakeWithFreshName(path.substr(0, win32::NameStart(path)), [&](const std::string& name) {
        tempPath = win32::Narrow(win32::SystemPath(name));
        file = CreateFileW(win32::Widen(tempPath).c_str(), GENERIC_WRITE | DELETE | WRITE_DAC, FILE_SHARE_DELETE,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return NameTry::Made;
        return GetLastError() == ERROR_FILE_EXISTS ? NameTry::Taken : NameTry::Failed;
    });
    if (file != INVALID_HANDLE_VALUE && !win32::DeleteOnLastClose(file, true)) {
        CloseHandle(file);
        DeleteFileW(win32::Widen(tempPath).c_str());
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Names the file finalPath in folder, in the earlier output's place and with its metadata;
// any other end leaves it to be deleted on close. The deletion is called off only for the
// rename, which it forbids.
NameTry GiveFinalName(HANDLE file, HANDLE folder, const std::wstring& finalPath, const EarlierOutput& earlier)
{
    if (finalPath.empty() || !win32::TakeReplacedMetadata(file, earlier) || !win32::DeleteOnLastClose(file, false))
        return NameTry::Failed;
    // By its bare name in the folder the run holds, which no one can have moved meanwhile.
    const NameTry named = win32::PutInPlaceOf(file, folder, finalPath.substr(finalPath.find_last_of(L'\\') + 1), earlier);
    if (named != NameTry::Made)
        win32::DeleteOnLastClose(file, true);
    return named;
}

}  // namespace

struct OutputFile::System {
    HANDLE file = INVALID_HANDLE_VALUE;    // INVALID_HANDLE_VALUE once closed
    std::string temporaryPath;             // as the W functions take it
    TemporaryRemoval* removal = nullptr;   // its entry among the files an interrupt removes
};

OutputFile::OutputFile(const Folder& folder, const std::string& path, const EarlierOutput& earlier)
    : folder_(folder), path_(path), earlier_(earlier), system_(std::make_unique<System>())
{
    const bool folderHeld = folder.Held().handle != INVALID_HANDLE_VALUE;
    const MakingHeldFile making;
    const HANDLE file = (!folderHeld || path.empty() || !NameCanExist(path) || win32::MayNotBeReplaced(earlier))
                            ? INVALID_HANDLE_VALUE
                            : CreateTemporary(path, system_->temporaryPath);
    if (file == INVALID_HANDLE_VALUE)
        throw PlatformError(ErrorKind::Create, path);
    // No destructor runs for an object whose constructor throws: this one removes the file itself.
    try {
        system_->removal = RemoveOnInterrupt({}, system_->temporaryPath);
    } catch (...) {
        CloseHandle(file);
        throw;
    }
    system_->file = file;
}

OutputFile::~OutputFile()
{
    if (system_->file != INVALID_HANDLE_VALUE) {
        CloseHandle(system_->file);  // the system deletes the file
        ReleaseRemoval(system_->removal);
    }
}

void OutputFile::WriteDirect(std::span<const std::span<const std::uint8_t>> pieces)
{
    // Regular files have no gathering write that takes unaligned pieces, so each goes by itself.
    for (const auto& piece : pieces)
        if (!WriteAll(system_->file, reinterpret_cast<const char*>(piece.data()), piece.size()))
            throw PlatformError(ErrorKind::Write, path_);
}

void OutputFile::SeekToStart()
{
    if (!SetFilePointerEx(system_->file, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        throw PlatformError(ErrorKind::Write, path_);
}

void OutputFile::Commit()
{
    Flush();
    const HANDLE file = std::exchange(system_->file, INVALID_HANDLE_VALUE);
    const NameTry named = GiveFinalName(file, folder_.Held().handle, win32::FullPath(path_), earlier_);
    // Closing reports no write error on Windows: each was reported by its write.
    CloseHandle(file);
    if (named != NameTry::Made)
        DeleteFileW(win32::Widen(system_->temporaryPath).c_str());  // in case the deletion could not be set again
    ReleaseRemoval(system_->removal);
    if (named != NameTry::Made)
        RefuseName(named, path_);
}

}  // namespace tavolin
