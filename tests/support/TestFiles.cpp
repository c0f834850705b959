/*
 * Helpers for test files on disk: a self-removing temporary folder under a random name, whole-file
 * reads and writes that throw std::runtime_error on failure, and paths into the corpus folder.
 */
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tavolin::test {

TempDir::TempDir(const std::filesystem::path& base)
{
    std::random_device seed;
    std::mt19937 random(seed());
    // create_directory returns false for a name that already exists, so a clash tries another
    // number; after 100 clashes the constructor gives up.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const auto candidate = base / ("tavolin-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate))
            path_ = candidate;
    }
    if (path_.empty())
        throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir()
{
    // The error code keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const std::string& path, const ByteVector& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failure to open and a failure to write both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

ByteVector ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CorpusFile(const std::string& name)
{
    return std::string(TAVOLIN_CORPUS_DIR) + "/" + name;
}

}  // namespace tavolin::test
