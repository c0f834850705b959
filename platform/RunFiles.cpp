/*
 * Opens a run's input and builds the place its outputs go: a HeldFolder over the input's own
 * parent folder, or over a folder the caller holds with a fixed output path. HeldFolder examines
 * each output path at most once and keeps that EarlierOutput, so EarlierFile, IsTheInput and
 * Create all judge the same examined file. HeldFolder keeps references to the input and the
 * folder, so it must be released before them.
 */
#include "platform/RunFiles.h"

#include "platform/EarlierOutput.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"

#include <map>

namespace tavolin {
namespace {

// A folder held while the input is, where the output is made.
class HeldFolder final : public OutputPlace {
public:
    // outputPath: the output's path there, or empty for the path it has beside the input.
    HeldFolder(const InputFile& input, const Folder& folder, std::string outputPath)
        : input_(input), folder_(folder), outputPath_(std::move(outputPath))
    {
    }

    std::string OutputPath(const std::string& besideInput) const override
    {
        // Without a target the path is empty and each output keeps its path beside the input; with
        // one, every output goes to the target's path.
        return outputPath_.empty() ? besideInput : outputPath_;
    }

    std::optional<FileIdentity> EarlierFile(const std::string& path) override { return Examined(path).Identity(); }

    bool IsTheInput(const std::string& path) override
    {
        const std::optional<FileIdentity>& atPath = Examined(path).Identity();
        // Nothing at path is never taken for the input.
        return atPath && atPath == input_.Identity();
    }

    std::unique_ptr<OutputSink> Create(const std::string& path) override
    {
        // The new file is handed the same examination that the earlier checks used.
        return std::make_unique<OutputFile>(folder_, path, Examined(path));
    }

private:
    const EarlierOutput& Examined(const std::string& path)
    {
        // On the first sight of a path this inserts a null entry that is then filled, so later
        // calls reuse it.
        std::unique_ptr<EarlierOutput>& earlier = examined_[path];
        if (!earlier)
            earlier = std::make_unique<EarlierOutput>(folder_, path);
        return *earlier;
    }

    const InputFile& input_;
    const Folder& folder_;
    std::string outputPath_;
    std::map<std::string, std::unique_ptr<EarlierOutput>> examined_;  // held as long as the outputs made over them
};

}  // namespace

RunFiles OpenRunFiles(const std::string& path, const std::optional<WalkedFolder>& walkedFolder,
                      const std::optional<OutputTarget>& target)
{
    auto input = walkedFolder ? std::make_unique<InputFile>(path, *walkedFolder) : std::make_unique<InputFile>(path);
    // The HeldFolder refers to *input. Moving the unique_ptr into RunFiles leaves the input at the
    // same address.
    auto outputs = target ? std::make_unique<HeldFolder>(*input, target->Held, target->Path)
                          : std::make_unique<HeldFolder>(*input, input->ParentFolder(), std::string());
    return {std::move(input), std::move(outputs)};
}

}  // namespace tavolin
