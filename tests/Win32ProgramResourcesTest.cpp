// What Windows reads from the two programs' files before running them: the version
// details Explorer shows, and the manifest, whose architecture must be the build's
// or Windows refuses to start the program.
#include "tests/support/NamedCase.h"
#include "texts/Version.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace tavolin {
namespace {

// The programs are built into the folder that holds this test.
std::filesystem::path ProgramPath(const std::wstring& file)
{
    // GetModuleFileNameW returns the number of characters it copied, so the resize trims the zero
    // padding and leaves this test's own path, whose folder is then joined with file.
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return std::filesystem::path(self).parent_path() / file;
}

// Holds a program's raw version block; an empty data_ stands for a program with no readable
// version resource, and Fixed and Text both look things up in that block with VerQueryValueW.
class VersionDetails {
public:
    explicit VersionDetails(const std::filesystem::path& program)
    {
        DWORD ignored = 0;
        // A size of 0 means no version resource or an unreadable file; then data_ stays empty, and
        // a failed second call empties it as well, so Present reports false.
        data_.resize(GetFileVersionInfoSizeW(program.c_str(), &ignored));
        if (data_.empty() || !GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data()))
            data_.clear();
    }
    bool Present() const { return !data_.empty(); }

    VS_FIXEDFILEINFO Fixed() const
    {
        void* value = nullptr;
        UINT size = 0;
        VerQueryValueW(data_.data(), L"\\", &value, &size);
        // If the root query fails, size stays 0 and a zeroed struct comes back, so the test's
        // signature check fails instead of reading through a null value.
        return size >= sizeof(VS_FIXEDFILEINFO) ? *static_cast<VS_FIXEDFILEINFO*>(value) : VS_FIXEDFILEINFO{};
    }

    // A string of the US English, UTF-16 table, or "" where it is missing.
    std::wstring Text(const std::wstring& name) const
    {
        void* value = nullptr;
        UINT size = 0;
        const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
        if (!VerQueryValueW(data_.data(), key.c_str(), &value, &size) || size == 0)
            return L"";
        // The value points into data_; constructing the wstring copies the characters up to the
        // terminating null.
        return static_cast<const wchar_t*>(value);
    }

private:
    std::vector<char> data_;
};

// Widens byte by byte, which keeps the text unchanged only for ASCII input such as the version
// string.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The product's version as four numbers, those it leaves out being 0.
std::vector<WORD> VersionNumbers()
{
    std::vector<WORD> numbers;
    std::string text = TAVOLIN_VERSION;
    // Splitting runs while start <= size so the piece after the last dot is taken: for "1.2.3" it
    // pushes 1, 2, then 3, and start ends at 6. The resize then pads this to {1,2,3,0}, and it
    // would drop any fifth number.
    for (size_t start = 0; start <= text.size();) {
        size_t dot = text.find('.', start);
        if (dot == std::string::npos)
            dot = text.size();
        numbers.push_back(static_cast<WORD>(std::stoi(text.substr(start, dot - start))));
        start = dot + 1;
    }
    numbers.resize(4, 0);
    return numbers;
}

std::string ManifestOf(const std::filesystem::path& program)
{
    // Loaded only as data and resources, so none of the program's code runs; a file that cannot be
    // loaded gives "", which the test reports as "no manifest".
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return "";
    std::string manifest;
    // Resource type 24 is the manifest type, and id 1 is the manifest Windows reads when it starts
    // a program.
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        manifest.assign(bytes, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return manifest;
}

// In each ProgramCase value the leading string goes to the NamedCase base, and the remaining
// fields are the expected OriginalFilename, InternalName, FileDescription and manifest assembly
// name.
struct ProgramCase : test::NamedCase {
    std::wstring file;
    std::wstring internalName;
    std::wstring description;
    std::string assemblyName;
};

class ProgramResourcesTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramResourcesTest, VersionDetailsNameTheProductAndItsVersion)
{
    const ProgramCase& program = GetParam();
    const VersionDetails details(ProgramPath(program.file));
    ASSERT_TRUE(details.Present()) << "no version resource";

    const std::vector<WORD> numbers = VersionNumbers();
    const VS_FIXEDFILEINFO fixed = details.Fixed();
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.dwFileVersionMS, MAKELONG(numbers[1], numbers[0]));
    EXPECT_EQ(fixed.dwFileVersionLS, MAKELONG(numbers[3], numbers[2]));
    EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
    EXPECT_EQ(fixed.dwProductVersionLS, fixed.dwFileVersionLS);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

    const std::wstring version = Wide(TAVOLIN_VERSION);
    EXPECT_EQ(details.Text(L"ProductName"), L"Tavolin");
    EXPECT_EQ(details.Text(L"ProductVersion"), version);
    // Only a prefix match is required, so text after the version in FileVersion is accepted.
    EXPECT_EQ(details.Text(L"FileVersion").rfind(version, 0), 0u) << "FileVersion does not start with " << TAVOLIN_VERSION;
    EXPECT_EQ(details.Text(L"CompanyName"), L"The Tavolin developers");
    EXPECT_EQ(details.Text(L"LegalCopyright"), L"Copyright (c) 2026 The Tavolin developers");
    EXPECT_EQ(details.Text(L"OriginalFilename"), program.file);
    EXPECT_EQ(details.Text(L"InternalName"), program.internalName);
    EXPECT_EQ(details.Text(L"FileDescription"), program.description);
}

TEST_P(ProgramResourcesTest, ManifestCarriesTheVersionAndTheBuildsArchitecture)
{
    const ProgramCase& program = GetParam();
    const std::string manifest = ManifestOf(ProgramPath(program.file));
    ASSERT_FALSE(manifest.empty()) << "no manifest";

    const std::vector<WORD> numbers = VersionNumbers();
    std::string version;
    for (WORD number : numbers)
        version += (version.empty() ? "" : ".") + std::to_string(number);
    // The programs share this test's build, so the test's pointer size tells which architecture
    // their manifests must name.
    const std::string architecture = sizeof(void*) == 8 ? "amd64" : "x86";
    const std::string identity = "<assemblyIdentity type=\"win32\" name=\"" + program.assemblyName + "\" version=\"" +
                                 version + "\" processorArchitecture=\"" + architecture + "\"/>";
    // This is an exact substring match, so the manifest must give these attributes in this order
    // with this spacing and quoting.
    EXPECT_NE(manifest.find(identity), std::string::npos) << manifest;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResourcesTest,
    ::testing::Values(ProgramCase{"Window", L"tavolin.exe", L"tavolin", L"Tavolin WMA to WAVE converter", "Tavolin"},
        ProgramCase{"CommandLine", L"tavolin-convert.exe", L"tavolin-convert",
            L"Tavolin WMA to WAVE converter (command line)", "Tavolin.Convert"}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
