#include "cli/CallPlan.h"

#include "cli/TreePaths.h"
#include "conversion/OutputName.h"
#include "platform/AsciiCase.h"
#include "platform/FolderWalk.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace tavolin {
namespace {

bool IsConvertibleName(std::string_view name)
{
    const std::string lower = LowerCaseAscii(name.substr(name.size() < 4 ? 0 : name.size() - 4));
    return lower == ".wma" || lower == ".asf";
}

// The file arguments as they are, the folder arguments as the files of their walks.
class Gathering {
public:
    Gathering(const CallRequest& request, CodePage codePage) : request_(request), codePage_(codePage) {}

    CallPlan Gather()
    {
        std::vector<bool> folders;
        for (const std::string& argument : request_.files)
            folders.push_back(IsFolder(argument));
        // Without a folder, every argument is a file of the call, twice named or not.
        const bool anyFolder = std::find(folders.begin(), folders.end(), true) != folders.end();
        for (std::size_t i = 0; i < request_.files.size(); ++i) {
            if (folders[i])
                AddFolder(request_.files[i]);
            else
                AddFile(request_.files[i], anyFolder);
        }
        return std::move(plan_);
    }

private:
    void AddFile(const std::string& path, bool once)
    {
        const std::optional<FileIdentity> identity = IdentifyLinkTarget(path);
        if (once && identity && !reached_.insert(*identity).second)
            return;
        PlannedFile file;
        file.Input = path;
        file.Identity = identity;
        file.Output = OutputOf(path, {});
        plan_.Files.push_back(std::move(file));
    }

    void AddFolder(const std::string& argument)
    {
        WalkedFolder walk = WalkFolder(argument, IsConvertibleName, walkedFolders_);
        plan_.Others += walk.Others;
        const std::string treeFolder = TreeFolderName(argument);
        for (WalkedEntry& entry : walk.Entries) {
            if (entry.What == WalkedEntry::Kind::File && entry.Identity && !reached_.insert(*entry.Identity).second)
                continue;
            PlannedFile file;
            file.What = entry.What == WalkedEntry::Kind::File   ? PlannedFile::Kind::Convert
                        : entry.What == WalkedEntry::Kind::Link ? PlannedFile::Kind::Link
                                                                : PlannedFile::Kind::UnopenedFolder;
            file.Input = std::move(entry.Path);
            file.Identity = entry.Identity;
            file.WalkedFolder = entry.FolderIdentity;
            file.Size = entry.Size;
            if (!treeFolder.empty())
                file.TargetFolders.push_back(treeFolder);
            file.TargetFolders.insert(file.TargetFolders.end(), entry.Folders.begin(), entry.Folders.end());
            if (file.What == PlannedFile::Kind::Convert)
                file.Output = OutputOf(file.Input, file.TargetFolders);
            plan_.Files.push_back(std::move(file));
        }
    }

    // Beside the input, or in the target's tree.
    std::string OutputOf(const std::string& input, const std::vector<std::string>& folders) const
    {
        const std::string beside = WaveOutputPath(input, codePage_);
        if (!request_.target)
            return beside;
        std::string path = *request_.target;
        for (const std::string& folder : folders)
            path = Joined(path, folder);
        return Joined(path, LastPart(beside));
    }

    const CallRequest& request_;
    CodePage codePage_;
    CallPlan plan_;
    std::set<FileIdentity> walkedFolders_;
    std::set<FileIdentity> reached_;  // each file reached once, in a call with a folder
};

// Each output's name where another input of the call stands.
void FindReplacedInputs(CallPlan& plan)
{
    std::map<FileIdentity, std::size_t> inputs;  // each input file, by the first argument that names it
    for (std::size_t i = 0; i < plan.Files.size(); ++i)
        if (plan.Files[i].Identity && plan.Files[i].What == PlannedFile::Kind::Convert)
            inputs.emplace(*plan.Files[i].Identity, i);
    std::map<std::string, bool> standing;  // by an output's folder: whether it was there
    for (PlannedFile& planned : plan.Files) {
        if (planned.What != PlannedFile::Kind::Convert)
            continue;
        // A folder that is not there holds no file: one look for all the outputs in it.
        const auto [folder, added] = standing.try_emplace(FolderPart(planned.Output));
        if (added)
            folder->second = folder->first.empty() || IdentifyLinkTarget(folder->first).has_value();
        if (!folder->second)
            continue;
        if (const std::optional<FileIdentity> atOutput = IdentifyFile(planned.Output)) {
            const auto input = inputs.find(*atOutput);
            if (input != inputs.end() && atOutput != planned.Identity)
                planned.ReplacedInput = plan.Files[input->second].Input;
        }
    }
}

std::string IdentityKey(const FileIdentity& identity)
{
    return std::to_string(identity.Volume) + ":" + std::to_string(identity.File);
}

// Outputs that may be one file are made one after the other, in the call's order, however many
// run at once: those of one name, in any case, in one folder (beside inputs in one folder, or
// at one place of the target's tree).
void OrderSharedOutputs(CallPlan& plan, bool toTarget)
{
    std::map<std::pair<std::string, std::string>, std::size_t> latest;  // by folder and name
    std::map<std::string, std::string> folderKeys;                      // by the folder part of a file argument's output
    for (std::size_t i = 0; i < plan.Files.size(); ++i) {
        PlannedFile& planned = plan.Files[i];
        if (planned.What != PlannedFile::Kind::Convert)
            continue;
        std::string folder;
        if (toTarget) {
            for (const std::string& name : planned.TargetFolders)
                folder += LowerCaseAscii(name) + kSeparator;
        } else if (planned.WalkedFolder) {
            folder = IdentityKey(*planned.WalkedFolder);
        } else {
            const std::string beside = FolderPart(planned.Output);
            const auto [known, added] = folderKeys.try_emplace(beside);
            if (added) {
                const std::optional<FileIdentity> identity = IdentifyLinkTarget(beside.empty() ? "." : beside);
                known->second = identity ? IdentityKey(*identity) : beside;
            }
            folder = known->second;
        }
        const auto [at, added] = latest.try_emplace({folder, LowerCaseAscii(LastPart(planned.Output))}, i);
        if (!added) {
            planned.After = at->second;
            plan.Files[at->second].Followed = true;
            at->second = i;
        }
    }
}

}  // namespace

CallPlan PlanCall(const CallRequest& request, CodePage codePage)
{
    CallPlan plan = Gathering(request, codePage).Gather();
    FindReplacedInputs(plan);
    OrderSharedOutputs(plan, request.target.has_value());
    for (PlannedFile& planned : plan.Files)
        if (planned.What == PlannedFile::Kind::Convert && !planned.WalkedFolder)
            if (const std::optional<std::uint64_t> size = FileSize(planned.Input))
                planned.Size = *size;
    return plan;
}

}  // namespace tavolin
