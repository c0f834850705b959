/*
 * Turns the converter's argument list into a CallRequest. An argument is a file when options have
 * ended after "--", when it is a lone "-", or when it does not start with '-'; otherwise it is
 * looked up in the option table, whose handler sets a field of the request. A value comes joined
 * to its option or from the next argument. An unknown option or a refused value does not stop the
 * parse: only the first such argument is kept in wrongOption.
 */
#include "cli/CallArguments.h"

#include <charconv>

namespace tavolin {
namespace {

#ifdef _WIN32
constexpr bool kSlashAsksForHelp = true;  // as every Windows program takes it
#else
constexpr bool kSlashAsksForHelp = false;  // a path, like any other
#endif

constexpr std::size_t kMostJobs = 1024;

// What an option does to the request; false when its value is not one it takes.
using Apply = bool (*)(CallRequest& request, const std::string& value);

struct Option {
    char shortName;  // '\0' for none
    const char* longName;
    bool takesValue;
    Apply apply;
};

// Accepts only a whole decimal number from 1 to kMostJobs: "4x" fails the end check, while "0" and
// "1025" fail the range check.
bool Jobs(CallRequest& request, const std::string& value)
{
    std::size_t jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs == 0 || jobs > kMostJobs)
        return false;
    request.jobs = jobs;
    return true;
}

// Each flag's handler returns the true it assigns, so a flag is always applied.
constexpr Option kOptions[] = {
    {'v', "verbose", false, [](CallRequest& r, const std::string&) { return r.verbose = true; }},
    {'\0', "help", false, [](CallRequest& r, const std::string&) { return r.help = true; }},
    {'\0', "version", false, [](CallRequest& r, const std::string&) { return r.version = true; }},
    {'\0', "tags", false, [](CallRequest& r, const std::string&) { return r.options.KeepTags = true; }},
    {'n', "no-clobber", false, [](CallRequest& r, const std::string&) { return r.noClobber = true; }},
    {'t', "target-directory", true,
     [](CallRequest& r, const std::string& value) {
         r.target = value;
         return !value.empty();
     }},
    {'j', "jobs", true, Jobs},
};

// The option argument names ("-t", "-tDIR", "--jobs", "--jobs=4"), with the value it carries.
const Option* Find(const std::string& argument, std::optional<std::string>& value)
{
    // The first row that matches wins, in table order.
    for (const Option& option : kOptions) {
        const std::string longForm = std::string("--") + option.longName;
        if (argument == longForm)
            return &option;
        if (option.takesValue && argument.starts_with(longForm + "=")) {
            value = argument.substr(longForm.size() + 1);
            return &option;
        }
        // Callers pass only arguments of two or more characters that start with '-', so
        // argument[1] exists. "-j4" gives the value "4", while "-vn" matches nothing and becomes
        // wrongOption.
        if (option.shortName != '\0' && argument[1] == option.shortName &&
            (argument.size() == 2 || option.takesValue)) {
            if (argument.size() > 2)
                value = argument.substr(2);
            return &option;
        }
    }
    return nullptr;
}

void AddFiles(std::vector<std::string>& files, const std::string& argument, const FileExpansion& expand)
{
    if (!expand) {
        files.push_back(argument);
        return;
    }
    const std::vector<std::string> named = expand(argument);
    files.insert(files.end(), named.begin(), named.end());
}

}  // namespace

CallRequest ParseArguments(const std::vector<std::string>& arguments, const FileExpansion& expand)
{
    CallRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && kSlashAsksForHelp && argument == "/?") {
            request.help = true;
            continue;
        }
        // A lone "-" has fewer than two characters, so it is taken as a file.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            AddFiles(request.files, argument, expand);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> value;
        const Option* option = Find(argument, value);
        // An option's value may be the next argument.
        if (option != nullptr && option->takesValue && !value && i + 1 < arguments.size())
            value = arguments[++i];
        // An option that needs a value but has none, such as a final "-t", is not applied.
        const bool applied = option != nullptr && (!option->takesValue || value) && option->apply(request, value.value_or(""));
        if (!applied && request.wrongOption.empty())
            request.wrongOption = argument;
    }
    return request;
}

}  // namespace tavolin
