// libFuzzer target over the whole conversion. Besides the sanitizers' faults it
// checks what a run promises whatever the input, and aborts on the first broken one.
#include "conversion/ConvertFile.h"
#include "conversion/Notices.h"
#include "platform/PlatformError.h"
#include "tests/support/RecordingOutlets.h"
#include "tests/support/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kWaveHeaderSize = 56;

// The log lines of a whole run, in order; a run that stops early shows a prefix of them.
const char* const kLogPrefixes[] = {"size ", "byte/frame ", "byte/sec ", "Start Add ", "cnt ", "mode "};
constexpr std::size_t kFullLog = std::size(kLogPrefixes);

std::string folder;
std::string inputPath;
std::string outputPath;

[[noreturn]] void Broken(const std::string& what, const tavolin::test::RecordingOutlets& outlets)
{
    std::fprintf(stderr, "\n*** broken promise: %s\n*** outlet calls:\n", what.c_str());
    for (const std::string& call : outlets.calls)
        std::fprintf(stderr, "***   %s\n", call.c_str());
    std::fprintf(stderr, "*** the run's files are left in %s\n", folder.c_str());
    std::abort();
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (fd >= 0 && done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    if (fd < 0 || done != size || ::close(fd) != 0) {
        std::perror(path.c_str());
        std::abort();  // the fuzzer's own folder failing is no finding
    }
}

// The whole file, or nothing when it does not exist.
bool ReadWhole(const std::string& path, Bytes& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::uint8_t chunk[1 << 16];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    ::close(fd);
    return true;
}

std::vector<std::string> FolderEntries()
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct LogLines {
    std::size_t least;
    std::size_t most;
};

// The log lines each ending leaves: a notice, or an error from the run's list.
const std::map<std::string, LogLines>& LogLinesBefore()
{
    static const std::map<std::string, LogLines> lines = {
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::End), {kFullLog, kFullLog}},
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::NoAudioFormat), {2, 2}},
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::NoAudioData), {5, 5}},
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::Protected), {0, 0}},
        {std::string("error ") + tavolin::PlatformError(tavolin::ErrorKind::ZeroDivide).what(), {4, 4}},
        {std::string("error ") + tavolin::PlatformError(tavolin::ErrorKind::InvalidFloatOperation).what(), {4, 4}},
        {std::string("error ") + tavolin::PlatformError(tavolin::ErrorKind::Range).what(), {5, 5}},
        // No short memory: the block buffer is at most the input, and inputs here are small;
        // nor the 4 GiB limits, which no input this small reaches.
        // A full disk is the only write fault this folder can give, and only with the output's
        // path; the copy of media objects writes before it logs the count.
        {std::string("error ") + tavolin::PlatformError(tavolin::ErrorKind::Write, outputPath).what(), {4, kFullLog}},
    };
    return lines;
}

void CheckOutletOrder(const tavolin::test::RecordingOutlets& outlets, const std::string& ending)
{
    const auto& calls = outlets.calls;
    if (calls.size() < 3 || !StartsWith(calls[0], "codec ") || !StartsWith(calls[1], "version ") || calls[2] != "clear")
        Broken("the run does not start with codec name, version and clear", outlets);
    std::size_t i = 3;
    for (; i < calls.size() && StartsWith(calls[i], "log "); ++i) {
        const std::size_t line = i - 3;
        if (line >= kFullLog || !StartsWith(calls[i], std::string("log ") + kLogPrefixes[line]))
            Broken("log line " + std::to_string(line) + " out of order", outlets);
    }
    const std::size_t logLines = i - 3;
    const bool notice = StartsWith(ending, "notice ");
    if (calls.size() != i + (notice ? 1 : 0) || (notice && calls.back() != ending))
        Broken("calls after the log other than the one notice", outlets);
    const auto expected = LogLinesBefore().find(ending);
    if (expected == LogLinesBefore().end())
        Broken("an ending outside the run's list: " + ending, outlets);
    if (logLines < expected->second.least || logLines > expected->second.most)
        Broken(std::to_string(logLines) + " log lines before " + ending, outlets);
}

void CheckOutput(const tavolin::test::RecordingOutlets& outlets, const std::string& ending, std::size_t inputSize)
{
    Bytes wave;
    const bool exists = ReadWhole(outputPath, wave);
    const bool converted = ending == std::string("notice ") + tavolin::NoticeText(tavolin::Notice::End);
    if (exists != converted)
        Broken(converted ? "no output after \"end\"" : "an output after " + ending, outlets);
    if (!converted)
        return;
    if (wave.size() > 2 * inputSize + kWaveHeaderSize)
        Broken("output of " + std::to_string(wave.size()) + " bytes from " + std::to_string(inputSize), outlets);
    const std::optional<tavolin::test::WaveFile> parsed = tavolin::test::ParseWaveFile(wave);
    if (!parsed || parsed->formatTag != 0x0161)
        Broken("output without the WAVE header", outlets);
    if (!parsed->Consistent())
        Broken("the header's sizes disagree with the " + std::to_string(wave.size()) + " bytes written", outlets);
    if (parsed->data.empty())
        Broken("\"end\" with no block written", outlets);
}

void RemoveFolder()
{
    ::unlink(outputPath.c_str());
    ::unlink(inputPath.c_str());
    ::rmdir(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tavolin-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    folder = pattern;
    inputPath = folder + "/in.wma";
    outputPath = folder + "/in__wma.wav";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteWhole(inputPath, data, size);
    tavolin::test::RecordingOutlets outlets;
    std::string ending;
    try {
        tavolin::ConvertFile(inputPath, outlets, tavolin::CodePage::Utf8);
        ending = outlets.notices.empty() ? "no notice" : "notice " + outlets.notices.back();
    } catch (const tavolin::PlatformError& e) {
        ending = std::string("error ") + e.what();
    } catch (const std::exception& e) {
        // The window would report a std::bad_alloc as short memory, but no input this
        // small can need that much: an allocation was sized by a field.
        Broken(std::string("an exception outside the run's list: ") + e.what(), outlets);
    }

    CheckOutletOrder(outlets, ending);
    CheckOutput(outlets, ending, size);
    Bytes input;
    if (!ReadWhole(inputPath, input) || input != Bytes(data, data + size))
        Broken("the input changed", outlets);
    const std::vector<std::string> expected =
        ending == std::string("notice ") + tavolin::NoticeText(tavolin::Notice::End) ? std::vector<std::string>{"in.wma", "in__wma.wav"}
                                                               : std::vector<std::string>{"in.wma"};
    if (FolderEntries() != expected)
        Broken("files left in the folder beside the input and its output", outlets);
    ::unlink(outputPath.c_str());
    return 0;
}
