#pragma once
// Fresh names for the temporary outputs, made alike on every system.
#include <functional>
#include <string>

namespace tavolin {

enum class NameTry { Made, Taken, Failed };

// Tries fresh names in folder (the output path's folder part, its separator included, or empty),
// so that the final rename stays on one file system, until make(name) makes the file or fails
// for another reason than a name already taken. Returns the name made, or "".
std::string MakeWithFreshName(const std::string& folder, const std::function<NameTry(const std::string& name)>& make);

// The commit's error where the output at path could not be given its name as tried (not Made):
// the name taken meanwhile, or the system's refusal.
[[noreturn]] void RefuseName(NameTry tried, const std::string& path);

}  // namespace tavolin
