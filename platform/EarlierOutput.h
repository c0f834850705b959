#pragma once
// What stood at an output's name when the run first looked there: opened once, without
// following a link, and held until the run ends. Every rule about the earlier output is
// decided from this one file, and the commit replaces it only while the name still holds
// it; where nothing stood, the commit takes the name only if it is still free. So a name
// changed between the look and the replace can neither lend the output another file's
// owner nor have the output destroy what was put there.
#include "platform/FileIdentity.h"
#include "platform/Folder.h"

#include <memory>
#include <optional>
#include <string>

namespace tavolin {

class EarlierOutput {
public:
    // What path, a name in folder, holds now; folder must outlive it.
    EarlierOutput(const Folder& folder, const std::string& path);
    ~EarlierOutput();
    EarlierOutput(const EarlierOutput&) = delete;
    EarlierOutput& operator=(const EarlierOutput&) = delete;

    // The file that stood there, a link itself rather than its target; empty when nothing did.
    const std::optional<FileIdentity>& Identity() const { return identity_; }

    struct System;  // each OS's own: the open file, or nothing
    const System& Held() const { return *system_; }

private:
    std::unique_ptr<System> system_;
    std::optional<FileIdentity> identity_;
};

}  // namespace tavolin
