#pragma once
// What each OS's folder walk records as it goes: the entries in order, the folders it is in,
// the folders already walked, and the other files it passed over.
#include "platform/FolderWalk.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavolin {

class WalkRecord {
public:
    WalkRecord(const std::function<bool(std::string_view)>& wanted, std::set<FileIdentity>& walked,
               WalkedFolder& result)
        : wanted_(wanted), walked_(walked), result_(result)
    {
    }

    bool Wanted(std::string_view name) const { return wanted_(name); }
    // False for a folder walked before in the call, which is not walked again.
    bool FirstVisit(const FileIdentity& folder) { return walked_.insert(folder).second; }
    void PassOver() { ++result_.Others; }

    // The entry at path, in the folder being walked, whose identity is folder.
    WalkedEntry& Add(WalkedEntry::Kind what, std::string path, const FileIdentity& folder = {})
    {
        WalkedEntry entry;
        entry.What = what;
        entry.Path = std::move(path);
        entry.Folders = folders_;
        entry.FolderIdentity = folder;
        result_.Entries.push_back(std::move(entry));
        return result_.Entries.back();
    }

    void Enter(const std::string& name) { folders_.push_back(name); }
    void Leave() { folders_.pop_back(); }

private:
    const std::function<bool(std::string_view)>& wanted_;
    std::set<FileIdentity>& walked_;
    WalkedFolder& result_;
    std::vector<std::string> folders_;  // below the argument, down to the folder being walked
};

}  // namespace tavolin
