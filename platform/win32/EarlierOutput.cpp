#include "platform/win32/EarlierOutput.h"

#include "platform/TemporaryName.h"
#include "platform/win32/FullPath.h"
#include "platform/win32/HandleNaming.h"
#include "platform/win32/OpenFileIdentity.h"
#include "platform/win32/WideText.h"

namespace tavolin {

EarlierOutput::EarlierOutput(const Folder&, const std::string& path) : system_(std::make_unique<System>())
{
    // The folder is held against renaming: the full path still reaches the name in it. A link
    // there is held itself, as the rename replaces only the link.
    const std::wstring full = path.empty() ? std::wstring() : win32::FullPath(path);
    if (!full.empty())
        system_->handle = CreateFileW(full.c_str(), DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // What another program holds against deletion is still told apart, an input of a run among them.
    identity_ = system_->handle != INVALID_HANDLE_VALUE ? IdentifyOpenFile(system_->handle) : IdentifyFile(path);
}

EarlierOutput::~EarlierOutput()
{
    if (system_->handle != INVALID_HANDLE_VALUE)
        CloseHandle(system_->handle);
}

}  // namespace tavolin

namespace tavolin::win32 {

bool MayNotBeReplaced(const EarlierOutput& earlier)
{
    if (!earlier.Identity())
        return false;
    FILE_BASIC_INFO basic{};
    return earlier.Held().handle == INVALID_HANDLE_VALUE ||
           !GetFileInformationByHandleEx(earlier.Held().handle, FileBasicInfo, &basic, sizeof basic) ||
           (basic.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
}

NameTry PutInPlaceOf(HANDLE file, HANDLE folder, const std::wstring& name, const EarlierOutput& earlier)
{
    const HANDLE held = earlier.Held().handle;
    if (held == INVALID_HANDLE_VALUE)
        return RenameTo(file, folder, name);
    // Windows replaces no file that is open, and the run holds the earlier output open to the
    // end: by its handle it moves to a fresh name, the new file takes the name it left, and it
    // goes when the run lets it go.
    const std::string aside =
        MakeWithFreshName("", [&](const std::string& fresh) { return RenameTo(held, folder, Widen(fresh)); });
    if (aside.empty())
        return NameTry::Failed;
    if (RenameTo(file, folder, name) == NameTry::Made) {
        // A deletion refused leaves the earlier output under the fresh name, never lost.
        DeleteOnLastClose(held, true);
        return NameTry::Made;
    }
    RenameTo(held, folder, name);  // taken in that instant: where it can, the earlier output gets it back
    return NameTry::Failed;
}

}  // namespace tavolin::win32
