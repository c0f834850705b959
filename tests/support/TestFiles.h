#pragma once
// Temporary folders and whole-file reads and writes for tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavolin::test {

using ByteVector = std::vector<std::uint8_t>;

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
public:
    // In the system's temporary folder, or in base: where a test needs the file
    // system the build is on (a tmpfs may not take attributes such as chattr +a).
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Joined as text: a path made from a narrow name would read it in another encoding on Windows.
    std::string File(const std::string& name) const
    {
        return path_.string() + static_cast<char>(std::filesystem::path::preferred_separator) + name;
    }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

void WriteFile(const std::string& path, const ByteVector& bytes);
ByteVector ReadFile(const std::string& path);

// The real files kept beside the checkout.
std::string CorpusFile(const std::string& name);

}  // namespace tavolin::test
