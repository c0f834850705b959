#pragma once
// A run's output place that also counts the bytes its output holds, for the call's summary.
#include "platform/OutputPlace.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavolin {

class CountedOutputs final : public OutputPlace {
public:
    // size: set to the size of the output last made, as it is written.
    CountedOutputs(std::unique_ptr<OutputPlace> place, std::uint64_t& size) : place_(std::move(place)), size_(size) {}

    std::string OutputPath(const std::string& besideInput) const override { return place_->OutputPath(besideInput); }
    std::optional<FileIdentity> EarlierFile(const std::string& path) override { return place_->EarlierFile(path); }
    bool IsTheInput(const std::string& path) override { return place_->IsTheInput(path); }
    std::unique_ptr<OutputSink> Create(const std::string& path) override;

private:
    std::unique_ptr<OutputPlace> place_;
    std::uint64_t& size_;
};

}  // namespace tavolin
