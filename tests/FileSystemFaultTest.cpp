// Faults of the file system around a run: each ends in the open, create, write or
// read error naming the right path, and loses nothing: what was in the folder before the
// run is there after it, byte for byte, and nothing else is.
#include "conversion/OutputName.h"
#include "platform/InputFile.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UnnamedFiles.h"
#include "tests/support/WmaFixture.h"
#include "texts/Messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <map>
#include <memory>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tavolin {
namespace {

namespace fs = std::filesystem;
using test::ByteVector;
using test::ReadFile;
using test::TempDir;
using test::WmaFixture;

const ByteVector kOldOutput = {1, 2, 3};
const ByteVector kPlanted = {9, 9};  // another program's file

// Mounts made by a test stay in a mount namespace of this process's own, so
// none outlives it or shows outside it, even when the test dies.
std::string PrivateMounts()
{
    static const std::string reason = [] {
        if (::geteuid() != 0)
            return std::string("mounting a small file system needs root");
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("no mount namespace of its own: ") + std::strerror(errno);
        return std::string();
    }();
    return reason;
}

// Every entry of folder with its bytes; anything but a file maps to no bytes.
std::map<std::string, ByteVector> Contents(const std::string& folder)
{
    std::map<std::string, ByteVector> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        contents[name] = entry.is_regular_file() ? ReadFile(entry.path().string()) : ByteVector{};
    }
    return contents;
}

// The folder of one run: the input, an earlier output beside it, and the fault.
class Scene {
public:
    // In base: by default the build's file system, which takes chattr +a.
    explicit Scene(const fs::path& base = fs::current_path()) : dir(base) { fs::create_directory(folder); }
    ~Scene()
    {
        holder.reset();
        for (int i = 0; i < mounts_; ++i)
            ::umount2(folder.c_str(), MNT_DETACH);
        ::chmod(folder.c_str(), 0755);
        SetFolderFlags(0);
    }

    // chattr on the folder; returns why it cannot, or "".
    std::string SetFolderFlags(int flags)
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        const std::string reason = set ? "" : std::string("cannot set the folder's flags: ") + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return reason;
    }

    // Makes the folder a tmpfs of the given size; returns why it cannot, or "".
    std::string MountTmpfs(std::size_t bytes)
    {
        std::string reason = PrivateMounts();
        const std::string options = "size=" + std::to_string(bytes);
        if (reason.empty() && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            reason = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        mounts_ += reason.empty() ? 1 : 0;
        return reason;
    }

    // Root writes through permission bits, so for root the folder becomes a read-only bind mount of itself.
    std::string MakeReadOnly()
    {
        if (::geteuid() != 0)
            return ::chmod(folder.c_str(), 0555) == 0 ? "" : std::strerror(errno);
        std::string reason = PrivateMounts();
        if (reason.empty() && ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            reason = std::string("cannot bind-mount the folder: ") + std::strerror(errno);
        if (!reason.empty())
            return reason;
        ++mounts_;
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return std::string("cannot make the folder read-only: ") + std::strerror(errno);
        return "";
    }

    // Fills the folder's file system up to `left` bytes, with a file of its own.
    void FillLeaving(std::size_t left)
    {
        const std::string filler = folder + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::vector<char> chunk(4096, 'f');
        std::size_t size = 0;
        ssize_t put = 0;
        while ((put = ::write(fd, chunk.data(), chunk.size())) > 0)
            size += static_cast<std::size_t>(put);
        ASSERT_EQ(errno, ENOSPC);
        ASSERT_GT(size, left);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size - left)), 0);
        ::close(fd);
    }

    std::map<std::string, ByteVector> Contents() const { return tavolin::Contents(folder); }

    TempDir dir;
    const std::string folder = dir.File("folder");
    std::string input = folder + "/in.wma";
    std::string output = folder + "/in__wma.wav";
    std::unique_ptr<InputFile> holder;  // another run's hold on the input
    std::function<void()> onBlockCount;  // a fault made once the blocks are counted
    uid_t runAs = 0;                     // a second user who runs the conversion, when not 0
    std::optional<std::uint64_t> readsFailFrom;  // the disk fails every read of the input from this byte on
    std::vector<int> takenDescriptors;   // by the fault, given back once the run ends
    std::map<std::string, ByteVector> planted;  // put in the folder by another program during the run
    // When given, the run goes in a child process that this sets up first; it returns why it cannot, or "".
    std::function<std::string()> inChild;

private:
    int mounts_ = 0;
};

// CreateWhenNamed: the create error once the whole output is written, when it is to take its name.
enum class Fault { Open, Create, CreateWhenNamed, ReplacesInput, Write, Read };

// Inputs in the fixed layout, of `blocks` blocks of 4000 bytes.
std::function<ByteVector()> FixedLayout(int blocks)
{
    return [blocks] {
        WmaFixture f;
        f.blockSize = 4000;
        f.blocks = blocks;
        return f.Build();
    };
}

// 300 kB of whole blocks in packets of several payloads: the copy the ASF reader makes.
ByteVector Packets()
{
    test::AsfFixture f;
    f.packetSize = 4000;
    f.blockAlign = 1000;
    f.types.object = 2;  // 300 objects need a word for their numbers
    for (int i = 0; i < 100; ++i) {
        test::AsfPacket packet;
        packet.multiple = true;
        for (int k = 0; k < 3; ++k)
            packet.payloads.push_back(test::Whole(1, static_cast<std::uint32_t>(3 * i + k), test::BlockBytes(3 * i + k, 1000)));
        f.packets.push_back(packet);
    }
    return f.Build();
}

struct FaultCase : test::NamedCase {
    std::size_t tmpfsBytes;  // 0: the folder stays on the disk the tests use
    std::function<ByteVector()> input;
    // Applied once the input and an earlier output are there; returns why it cannot be, or "".
    std::function<std::string(Scene&)> fault;
    Fault error;
    // The scene stands in the system's temporary folder, which a second user can reach
    // wherever the checkout is, not in the build's.
    bool forASecondUser = false;
};

// Runs the conversion in the scene and checks its end against the case.
void RunAndCheck(const FaultCase& c, Scene& scene, const std::map<std::string, ByteVector>& before)
{
    if (scene.runAs != 0) {
        ASSERT_EQ(::seteuid(scene.runAs), 0);
    }
    const auto [outlets, error, result] = test::RunConversion(scene.input, [&](const std::string& line) {
        if (scene.onBlockCount && line.rfind("cnt ", 0) == 0)
            scene.onBlockCount();
    }, scene.readsFailFrom);
    for (const int fd : scene.takenDescriptors)
        ::close(fd);
    if (scene.runAs != 0) {
        ASSERT_EQ(::seteuid(0), 0);
    }

    switch (c.error) {
    case Fault::Open:
        EXPECT_EQ(error, ErrorText(PlatformError(ErrorKind::Open, scene.input)));
        EXPECT_TRUE(outlets.calls.empty());
        break;
    case Fault::Create:
        EXPECT_EQ(error, ErrorText(PlatformError(ErrorKind::Create, scene.output)));
        EXPECT_EQ(outlets.calls.size(), 3u);  // the codec name shown and the log cleared
        break;
    case Fault::CreateWhenNamed:
        EXPECT_EQ(error, ErrorText(PlatformError(ErrorKind::Create, scene.output)));
        break;
    case Fault::ReplacesInput:
        EXPECT_EQ(error, ErrorText(ConversionError(ConversionErrorKind::ReplacesInput, scene.output, scene.input)));
        EXPECT_EQ(outlets.calls.size(), 3u);
        break;
    case Fault::Write:
        EXPECT_EQ(error, ErrorText(PlatformError(ErrorKind::Write, scene.output)));
        break;
    case Fault::Read:
        EXPECT_EQ(error, ErrorText(PlatformError(ErrorKind::Read, scene.input)));
        break;
    }
    EXPECT_TRUE(outlets.notices.empty());
    std::map<std::string, ByteVector> after = before;
    for (const auto& [name, bytes] : scene.planted)
        after[name] = bytes;
    EXPECT_EQ(scene.Contents(), after);
}

class FileSystemFaultTest : public testing::TestWithParam<FaultCase> {};

// Runs check in a child process set up by setUp; the child's failures, printed as they
// happen, fail the test.
void InChild(const std::function<std::string()>& setUp, const std::function<void()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string reason = setUp();
        if (reason.empty())
            check();
        else
            ADD_FAILURE() << reason;
        std::fflush(stdout);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's failures are above; status " << status;
}

TEST_P(FileSystemFaultTest, EndsInTheErrorWithItsPathAndLosesNothing)
{
    const FaultCase& c = GetParam();
    Scene scene(c.forASecondUser ? fs::temp_directory_path() : fs::current_path());
    if (c.tmpfsBytes > 0) {
        const std::string reason = scene.MountTmpfs(c.tmpfsBytes);
        if (!reason.empty())
            GTEST_SKIP() << c.name << " skipped: " << reason;
    }
    test::WriteFile(scene.input, c.input());
    test::WriteFile(scene.output, kOldOutput);
    const std::string reason = c.fault(scene);
    if (!reason.empty())
        GTEST_SKIP() << c.name << " skipped: " << reason;
    if (HasFatalFailure())
        return;
    const std::map<std::string, ByteVector> before = scene.Contents();
    if (scene.inChild)
        InChild(scene.inChild, [&] { RunAndCheck(c, scene, before); });
    else
        RunAndCheck(c, scene, before);
}

// The disk fails every read from byte `from` of the input on.
std::function<std::string(Scene&)> ReadFailsFrom(std::uint64_t from)
{
    return [from](Scene& scene) {
        scene.readsFailFrom = from;
        return std::string();
    };
}

// Another program rewrites a byte of the input in place once the blocks are counted; it puts
// back the byte that was there, so the folder's bytes stay as they were. The input is dated
// an hour back, so that the rewrite moves its time whatever the clock's grain.
std::string RewrittenInPlace(Scene& scene)
{
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    if (::utimensat(AT_FDCWD, scene.input.c_str(), hourAgo, 0) != 0)
        return std::strerror(errno);
    scene.onBlockCount = [&scene] {
        const int fd = ::open(scene.input.c_str(), O_RDWR | O_CLOEXEC);
        char byte = 0;
        const bool written = fd >= 0 && ::pread(fd, &byte, 1, 600) == 1 && ::pwrite(fd, &byte, 1, 600) == 1;
        ::close(fd);
        ASSERT_TRUE(written);
    };
    return "";
}

// The input's data has only the output's name; the input's name is a link to it.
std::string InputLinkedFromItsOutputName(Scene& scene)
{
    fs::rename(scene.input, scene.output);
    fs::create_symlink("in__wma.wav", scene.input);
    return "";
}

std::string HardLinkOfTheInputAtTheOutputName(Scene& scene)
{
    fs::remove(scene.output);
    fs::create_hard_link(scene.input, scene.output);
    return "";
}

std::string MarkedReadOnly(Scene& scene)
{
    return ::chmod(scene.output.c_str(), 0444) == 0 ? "" : std::strerror(errno);
}

// A second user, who may replace the file (the folder is theirs to write) but not write it.
std::string MarkedReadOnlyForASecondUser(Scene& scene)
{
    if (::geteuid() != 0)
        return "a second user needs root";
    scene.runAs = 4321;
    if (::chmod(scene.folder.c_str(), 0777) != 0 || ::chown(scene.output.c_str(), scene.runAs, scene.runAs) != 0)
        return std::strerror(errno);
    return MarkedReadOnly(scene);
}

std::string AppendOnly(Scene& scene) { return scene.SetFolderFlags(FS_APPEND_FL); }

// Where no unnamed file can be had, the named temporary could be neither renamed nor removed.
std::string AppendOnlyWithoutUnnamedFiles(Scene& scene)
{
    fs::remove(scene.output);
    scene.inChild = test::RefuseUnnamedFiles;
    return AppendOnly(scene);
}

// Root converts in a sticky folder open to all, as /tmp is, where a second user planted the
// output's name: the output would be the planter's to read.
std::string PlantedInAStickyFolder(Scene& scene)
{
    if (::geteuid() != 0)
        return "a second user's file needs root";
    if (::chmod(scene.folder.c_str(), 01777) != 0 || ::chown(scene.output.c_str(), 65534, 65534) != 0 ||
        ::chmod(scene.output.c_str(), 0666) != 0)
        return std::strerror(errno);
    return "";
}

// Every descriptor is taken once the output exists, so that the earlier output, which carries an
// attribute to pass on, cannot be opened to read it.
std::string DescriptorsRunOutBeforeTheTakeOver(Scene& scene)
{
#ifdef __SANITIZE_ADDRESS__
    // Their checks of an object's type open a pipe, which a full table refuses: each check fails.
    return "the sanitizers need free descriptors of their own";
#endif
    if (::setxattr(scene.output.c_str(), "user.note", "kept", 4, 0) != 0)
        return std::string("no user attributes here: ") + std::strerror(errno);
    scene.inChild = [] {
        const rlimit few{64, 64};  // a table quick to fill
        return ::setrlimit(RLIMIT_NOFILE, &few) == 0 ? std::string() : std::strerror(errno);
    };
    scene.onBlockCount = [&scene] {
        for (int fd = 0; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            scene.takenDescriptors.push_back(fd);
    };
    return "";
}

// Once the output exists, another program puts a file of its own at the output's name, in the
// earlier output's place where there is one: the run leaves it as it is.
std::string PlantedDuringTheRun(Scene& scene)
{
    scene.planted["in__wma.wav"] = kPlanted;
    scene.onBlockCount = [&scene] {
        const std::string made = scene.dir.File("planted");
        test::WriteFile(made, kPlanted);
        fs::rename(made, scene.output);
    };
    return "";
}

std::string PlantedWhereNoneWas(Scene& scene)
{
    fs::remove(scene.output);
    return PlantedDuringTheRun(scene);
}

// The same where the system refuses what refuse names. Unnamed files: the run's temporary has a
// name from the start; the rename that replaces nothing too: that name is linked to the output's;
// links by descriptor: the unnamed temporary is linked through /proc.
std::function<std::string(Scene&)> Refusing(std::string (*fault)(Scene&),
                                            std::string (*refuse)() = test::RefuseUnnamedFiles)
{
    return [fault, refuse](Scene& scene) {
        scene.inChild = refuse;
        return fault(scene);
    };
}

std::string Unlinked(Scene& scene)
{
    fs::remove(scene.input);
    return "";
}

// A name one byte longer than the folder's file system holds; the output's is longer still.
std::string LongestNamePlusOne(Scene& scene)
{
    Unlinked(scene);
    scene.input = scene.folder + "/" + std::string(static_cast<std::size_t>(::pathconf(scene.folder.c_str(), _PC_NAME_MAX)) - 4, 'n') + ".wma";
    scene.output = WaveOutputPath(scene.input, CodePage::Utf8);
    test::WriteFile(scene.input, FixedLayout(3)());
    return std::string();
}

INSTANTIATE_TEST_SUITE_P(Faults, FileSystemFaultTest, testing::Values(
    FaultCase{"InputDeletedBeforeTheRun", 0, FixedLayout(3), Unlinked, Fault::Open},
    FaultCase{"InputReplacedByAFolder", 0, FixedLayout(3),
              [](Scene& s) { Unlinked(s); fs::create_directory(s.input); return std::string(); }, Fault::Open},
    // Opening a pipe that no one writes to must not wait for a writer.
    FaultCase{"InputReplacedByANamedPipe", 0, FixedLayout(3),
              [](Scene& s) { Unlinked(s); return ::mkfifo(s.input.c_str(), 0644) == 0 ? "" : std::string(std::strerror(errno)); },
              Fault::Open},
    FaultCase{"InputHeldByAnotherRun", 0, FixedLayout(3),
              [](Scene& s) { s.holder = std::make_unique<InputFile>(s.input); return std::string(); }, Fault::Open},
    FaultCase{"OutputFolderNotWritable", 0, FixedLayout(3), [](Scene& s) { return s.MakeReadOnly(); }, Fault::Create},
    FaultCase{"OutputPathIsAFolder", 0, FixedLayout(3),
              [](Scene& s) {
                  fs::remove(s.output);
                  fs::create_directory(s.output);
                  test::WriteFile(s.output + "/kept", kOldOutput);
                  return std::string();
              },
              Fault::Create},
    // The whole output fits the write buffer: the disk refuses it when the run commits.
    FaultCase{"DiskFullAtTheLastWrite", 512 << 10, FixedLayout(20), [](Scene& s) { s.FillLeaving(16 << 10); return std::string(); },
              Fault::Write},
    // Larger than the write buffer: the disk refuses it in the middle of the copy.
    FaultCase{"DiskFullDuringTheCopy", 4 << 20, FixedLayout(400),
              [](Scene& s) { s.FillLeaving(64 << 10); return std::string(); }, Fault::Write},
    FaultCase{"DiskFullDuringTheCopyOfPackets", 2 << 20, Packets,
              [](Scene& s) { s.FillLeaving(64 << 10); return std::string(); }, Fault::Write},
    // The output's name is found too long when the output is made, not at the final rename.
    FaultCase{"OutputNameTooLongForTheFileSystem", 0, FixedLayout(3), LongestNamePlusOne, Fault::Create},
    FaultCase{"ReadFailsDuringTheCodecSearch", 0, FixedLayout(3), ReadFailsFrom(0), Fault::Read},
    FaultCase{"ReadFailsDuringTheCopy", 0, FixedLayout(400), ReadFailsFrom(1 << 20), Fault::Read},
    FaultCase{"ReadFailsDuringTheCopyOfPackets", 0, Packets, ReadFailsFrom(200 << 10), Fault::Read},
    FaultCase{"InputReachedThroughALinkFromItsOutputName", 0, FixedLayout(3), InputLinkedFromItsOutputName, Fault::ReplacesInput},
    FaultCase{"HardLinkOfTheInputAtTheOutputName", 0, FixedLayout(3), HardLinkOfTheInputAtTheOutputName, Fault::ReplacesInput},
    // Refused whoever runs it, root included, though root could write it.
    FaultCase{"EarlierOutputMarkedReadOnly", 0, FixedLayout(3), MarkedReadOnly, Fault::Create},
    FaultCase{"EarlierOutputMarkedReadOnlyForASecondUser", 0, FixedLayout(3), MarkedReadOnlyForASecondUser, Fault::Create,
              true},
    FaultCase{"AppendOnlyFolderWithAnEarlierOutput", 0, FixedLayout(3), AppendOnly, Fault::Create},
    FaultCase{"AppendOnlyFolderWithoutUnnamedFiles", 0, FixedLayout(3), AppendOnlyWithoutUnnamedFiles, Fault::Create},
    FaultCase{"EarlierOutputOfASecondUserInAStickyFolder", 0, FixedLayout(3), PlantedInAStickyFolder, Fault::Create},
    // Only a file system without attributes is a reason to go without them.
    FaultCase{"EarlierOutputsAttributesUnreadable", 0, FixedLayout(3), DescriptorsRunOutBeforeTheTakeOver,
              Fault::CreateWhenNamed},
    // What was examined is what is replaced: a name changed since is left to whoever changed it.
    FaultCase{"OutputNamePlantedDuringTheRun", 0, FixedLayout(3), PlantedWhereNoneWas, Fault::CreateWhenNamed},
    FaultCase{"OutputNamePlantedDuringTheRunNamedFromTheStart", 0, FixedLayout(3),
              Refusing(PlantedWhereNoneWas), Fault::CreateWhenNamed},
    FaultCase{"OutputNamePlantedDuringTheRunWithoutNoReplaceNamedFromTheStart", 0, FixedLayout(3),
              Refusing(PlantedWhereNoneWas, test::RefuseUnnamedFilesAndNoReplace), Fault::CreateWhenNamed},
    FaultCase{"EarlierOutputReplacedDuringTheRun", 0, FixedLayout(3), PlantedDuringTheRun, Fault::CreateWhenNamed},
    FaultCase{"EarlierOutputReplacedDuringTheRunNamedFromTheStart", 0, FixedLayout(3),
              Refusing(PlantedDuringTheRun), Fault::CreateWhenNamed},
    FaultCase{"InputRewrittenInPlaceDuringTheRun", 0, FixedLayout(3), RewrittenInPlace, Fault::Read},
    FaultCase{"InputRewrittenInPlaceDuringTheCopyOfPackets", 0, Packets, RewrittenInPlace, Fault::Read}),
    test::CaseName);

struct SwapCase : test::NamedCase {
    bool earlierOutput;  // one stands in the folder: the run replaces it by a rename
    // When given, the run goes in a child whose system refuses what it names (as Refusing's).
    std::string (*refuse)() = nullptr;
};

class FolderSwapTest : public testing::TestWithParam<SwapCase> {};

// Once the output exists, the folder's owner renames the folder away and puts a link to another
// folder in its place: the output lands in the folder that held the input, whatever its name is
// by then, and the other folder's file of the output's name is left as it was.
TEST_P(FolderSwapTest, OutputLandsInTheFolderThatHeldTheInput)
{
    const SwapCase& c = GetParam();
    Scene scene;
    const std::string moved = scene.dir.File("moved");
    const std::string victim = scene.dir.File("victim");
    fs::create_directory(victim);
    test::WriteFile(victim + "/in__wma.wav", kOldOutput);
    WmaFixture fixture;
    test::WriteFile(scene.input, fixture.Build());
    if (c.earlierOutput)
        test::WriteFile(scene.output, kOldOutput);

    const auto runAndCheck = [&] {
        const auto run = test::RunConversion(scene.input, [&](const std::string& line) {
            if (line.rfind("cnt ", 0) == 0) {
                fs::rename(scene.folder, moved);
                fs::create_directory_symlink(victim, scene.folder);
            }
        });
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(Contents(victim), (std::map<std::string, ByteVector>{{"in__wma.wav", kOldOutput}}));
        const auto landed = Contents(moved);
        EXPECT_EQ(landed.size(), 2u);
        ASSERT_EQ(landed.count("in__wma.wav"), 1u);
        EXPECT_EQ(landed.at("in__wma.wav").size(), 56 + fixture.ExpectedBlocks().size());
    };
    if (c.refuse)
        InChild(c.refuse, runAndCheck);
    else
        runAndCheck();
}

INSTANTIATE_TEST_SUITE_P(Swaps, FolderSwapTest, testing::Values(
    SwapCase{"NewOutput", false},
    SwapCase{"EarlierOutput", true},
    SwapCase{"NewOutputNamedFromTheStart", false, test::RefuseUnnamedFiles},
    SwapCase{"EarlierOutputNamedFromTheStart", true, test::RefuseUnnamedFiles},
    SwapCase{"NewOutputWithoutNoReplaceNamedFromTheStart", false, test::RefuseUnnamedFilesAndNoReplace},
    SwapCase{"NewOutputLinkedThroughProc", false, test::RefuseEmptyPathLinks}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
