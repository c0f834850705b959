#include "platform/TemporaryRemovals.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace tavolin {
namespace {

enum State : int {
    kFree,      // released: a new path may be written into it
    kWriting,   // its path is being written by the one who took it
    kHeld,      // an interrupt removes its file
    kRemoving,  // a handler is removing its file
};

}  // namespace

struct TemporaryRemoval {
    std::atomic<int> state{kWriting};
    RemovalFolder folder{};    // what path is relative to
    bool isFolder = false;     // fixed when the entry is made: folders' entries are never taken again
    std::size_t capacity = 0;  // the bytes path has room for
    std::unique_ptr<char[]> path;
    TemporaryRemoval* next = nullptr;  // fixed before the entry joins the list
};

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<TemporaryRemoval*>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "a signal handler may only read lock-free atomics");

std::atomic<TemporaryRemoval*> entries{nullptr};  // the newest first
std::atomic<int> making{0};                       // files and folders being made now
std::atomic<bool> interrupted{false};             // a handler has begun: nothing more is made

// How long a handler waits for a making to end: one interrupted on the handler's own thread never would.
constexpr long kMakingWaitSpins = 100'000'000;

// A released entry with room for size bytes, now the caller's to write; nullptr when none.
TemporaryRemoval* TakeReleased(std::size_t size)
{
    for (TemporaryRemoval* entry = entries.load(); entry != nullptr; entry = entry->next) {
        int expected = kFree;
        if (!entry->isFolder && entry->capacity >= size && entry->state.compare_exchange_strong(expected, kWriting))
            return entry;
    }
    return nullptr;
}

// A new entry of size bytes at the head of the list, the caller's to write.
TemporaryRemoval* AddEntry(std::size_t size, bool isFolder)
{
    auto* entry = new TemporaryRemoval;
    entry->isFolder = isFolder;
    entry->capacity = size;
    entry->path = std::make_unique<char[]>(size);
    entry->next = entries.load();
    while (!entries.compare_exchange_weak(entry->next, entry)) {
    }
    return entry;
}

void Hold(TemporaryRemoval* entry, RemovalFolder folder, const std::string& path)
{
    const std::size_t size = path.size() + 1;
    entry->folder = folder;
    std::memcpy(entry->path.get(), path.c_str(), size);
    entry->state.store(kHeld);
}

// Calls remove on each held entry of the kind.
void RemoveHeld(bool folders, void (*remove)(RemovalFolder folder, const char* path))
{
    for (TemporaryRemoval* entry = entries.load(); entry != nullptr; entry = entry->next) {
        int expected = kHeld;
        if (entry->isFolder == folders && entry->state.compare_exchange_strong(expected, kRemoving)) {
            remove(entry->folder, entry->path.get());
            entry->state.store(kHeld);  // the run goes on if a handler before this one lets it
        }
    }
}

}  // namespace

TemporaryRemoval* RemoveOnInterrupt(RemovalFolder folder, const std::string& path)
{
    TemporaryRemoval* entry = TakeReleased(path.size() + 1);
    if (entry == nullptr)
        entry = AddEntry(path.size() + 1, false);
    Hold(entry, folder, path);
    return entry;
}

// Always a new entry at the head: a folder's entry stands before those of the folders made before it.
TemporaryRemoval* RemoveFolderOnInterrupt(RemovalFolder folder, const std::string& path)
{
    TemporaryRemoval* entry = AddEntry(path.size() + 1, true);
    Hold(entry, folder, path);
    return entry;
}

MakingHeldFile::MakingHeldFile()
{
    for (;;) {
        making.fetch_add(1);
        if (!interrupted.load())
            return;
        making.fetch_sub(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // while the handler ends the process
    }
}

MakingHeldFile::~MakingHeldFile() { making.fetch_sub(1); }

void ReleaseRemoval(TemporaryRemoval* entry)
{
    if (entry == nullptr)
        return;
    // A handler on another thread may be removing the file; the path is its until it is done.
    int expected = kHeld;
    while (!entry->state.compare_exchange_weak(expected, kFree)) {
        expected = kHeld;
        std::this_thread::yield();
    }
}

void RemoveHeldFiles(void (*removeFile)(RemovalFolder folder, const char* path),
                     void (*removeFolder)(RemovalFolder folder, const char* path))
{
    interrupted.store(true);
    for (long spins = 0; making.load() > 0 && spins < kMakingWaitSpins; ++spins) {
    }
    RemoveHeld(false, removeFile);
    RemoveHeld(true, removeFolder);
}

}  // namespace tavolin
