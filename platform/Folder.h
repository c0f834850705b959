#pragma once
// The folder that holds a run's input, opened once when the run starts. Every later
// name of the run (the input, its output, the output's temporary) is resolved in it,
// so a folder renamed or replaced by a link meanwhile cannot send the output elsewhere.
#include <memory>
#include <string>

namespace tavolin {

class Folder {
public:
    // Opens the folder part of path ("." for a bare name). One that cannot be opened
    // holds nothing: each name looked for in it is then not found.
    explicit Folder(const std::string& path);
    struct System;  // each OS's own: a descriptor, a handle, or nothing
    // A folder its OS's code opened otherwise (a target tree's, relative to its parent).
    explicit Folder(std::unique_ptr<System> held);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const System& Held() const { return *system_; }

private:
    std::unique_ptr<System> system_;
};

}  // namespace tavolin
