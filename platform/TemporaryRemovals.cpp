#include "platform/TemporaryRemovals.h"

#include <atomic>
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
    std::size_t capacity = 0;  // the bytes path has room for
    std::unique_ptr<char[]> path;
    TemporaryRemoval* next = nullptr;  // fixed before the entry joins the list
};

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<TemporaryRemoval*>::is_always_lock_free,
              "a signal handler may only read lock-free atomics");

std::atomic<TemporaryRemoval*> entries{nullptr};  // the newest first

// A released entry with room for size bytes, now the caller's to write; nullptr when none.
TemporaryRemoval* TakeReleased(std::size_t size)
{
    for (TemporaryRemoval* entry = entries.load(); entry != nullptr; entry = entry->next) {
        int expected = kFree;
        if (entry->capacity >= size && entry->state.compare_exchange_strong(expected, kWriting))
            return entry;
    }
    return nullptr;
}

// A new entry of size bytes at the head of the list, the caller's to write.
TemporaryRemoval* AddEntry(std::size_t size)
{
    auto* entry = new TemporaryRemoval;
    entry->capacity = size;
    entry->path = std::make_unique<char[]>(size);
    entry->next = entries.load();
    while (!entries.compare_exchange_weak(entry->next, entry)) {
    }
    return entry;
}

}  // namespace

TemporaryRemoval* RemoveOnInterrupt(RemovalFolder folder, const std::string& path)
{
    const std::size_t size = path.size() + 1;
    TemporaryRemoval* entry = TakeReleased(size);
    if (entry == nullptr)
        entry = AddEntry(size);
    entry->folder = folder;
    std::memcpy(entry->path.get(), path.c_str(), size);
    entry->state.store(kHeld);
    return entry;
}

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

void RemoveHeldFiles(void (*remove)(RemovalFolder folder, const char* path))
{
    for (TemporaryRemoval* entry = entries.load(); entry != nullptr; entry = entry->next) {
        int expected = kHeld;
        if (entry->state.compare_exchange_strong(expected, kRemoving)) {
            remove(entry->folder, entry->path.get());
            entry->state.store(kHeld);  // the run goes on if a handler before this one lets it
        }
    }
}

}  // namespace tavolin
