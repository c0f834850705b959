// What files do only on POSIX systems: a lock that is advisory, so another program
// may change the input under the run, and links any user can put at the output.
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/posix/StandardDescriptors.h"
#include "tests/support/ExpectError.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <acl/libacl.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ExpectError;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Its times are past what a 32-bit time_t holds (2038): the system must still describe the file.
TEST(InputFileTest, OpensAFileDatedAfter2038)
{
    TempDir dir;
    WriteFile(dir.File("in"), {1, 2});
    const timespec in2040[2] = {{2208988800, 0}, {2208988800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File("in").c_str(), in2040, 0), 0) << std::strerror(errno);
    InputFile input(dir.File("in"));
    EXPECT_EQ(input.Size(), 2u);
    input.CheckUnchanged();
}

TEST(InputFileTest, InputThatYieldsLessThanItsSizeIsAReadError)
{
    TempDir dir;
    WriteFile(dir.File("in"), ByteVector(3 << 20, 7));
    InputFile cut(dir.File("in"));
    std::filesystem::resize_file(dir.File("in"), 1000);
    std::uint8_t byte = 0;
    ExpectError([&] { cut.ReadAt(2 << 20, &byte, 1); }, "ファイル " + dir.File("in") + " を読み込めません");

    // Files of the kernel's own say a size their content does not fill.
    const std::string kernelFile = "/sys/devices/system/cpu/online";
    if (std::filesystem::exists(kernelFile)) {
        InputFile claimed(kernelFile);
        ASSERT_GT(claimed.Size(), 64u);
        ExpectError([&] { claimed.ReadAt(0, &byte, 1); }, "ファイル " + kernelFile + " を読み込めません");
    }
}

TEST(OutputFileTest, LinkAtTheOutputIsReplacedNotWrittenThrough)
{
    TempDir dir;
    WriteFile(dir.File("target"), {7});
    std::filesystem::create_symlink(dir.File("target"), dir.File("out"));
    const Folder folder(dir.File("out"));
    const EarlierOutput earlier(folder, dir.File("out"));
    OutputFile output(folder, dir.File("out"), earlier);
    output.Write("ab", 2);
    output.Commit();
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("out")));
    EXPECT_EQ(ReadFile(dir.File("target")), ByteVector{7});
}

// In a folder that forbids replacing and removing names (chattr +a), a new output takes
// its name at once: nothing hidden is left, and no rename is needed.
TEST(OutputFileTest, NewOutputInAnAppendOnlyFolderIsLinkedStraightToItsName)
{
    TempDir dir{std::filesystem::current_path()};  // the build's file system, which takes chattr +a
    const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = FS_APPEND_FL;
    ASSERT_EQ(::ioctl(folder, FS_IOC_SETFLAGS, &flags), 0) << std::strerror(errno);
    {
        const Folder folder(dir.File("out"));
        const EarlierOutput earlier(folder, dir.File("out"));
        OutputFile output(folder, dir.File("out"), earlier);
        output.Write("ab", 2);
        output.Commit();
    }
    flags = 0;
    ::ioctl(folder, FS_IOC_SETFLAGS, &flags);
    ::close(folder);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out"});
    EXPECT_EQ(ReadFile(dir.File("out")), (ByteVector{'a', 'b'}));
}

// What the owner set on an earlier output passes to the one that replaces it, as an editor
// that saves by rename keeps it: a private file stays private.
TEST(OutputFileTest, ReplacedOutputKeepsItsModeOwnerAclAndAttributes)
{
    TempDir dir{std::filesystem::current_path()};  // a file system with ACLs and user attributes
    const std::string path = dir.File("out");
    WriteFile(path, {1});
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0) << "the tests run as root";
    const acl_t acl = ::acl_from_text("u::rw-,u:4242:r--,g::---,m::r--,o::---");
    ASSERT_EQ(::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0) << std::strerror(errno);
    ::acl_free(acl);
    ASSERT_EQ(::setxattr(path.c_str(), "user.note", "kept", 4, 0), 0) << std::strerror(errno);

    const Folder folder(path);

    const EarlierOutput earlier(folder, path);
    OutputFile output(folder, path, earlier);
    output.Write("ab", 2);
    output.Commit();

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(ReadFile(path), (ByteVector{'a', 'b'}));
    EXPECT_EQ(info.st_mode & 07777, 0640u);  // the group bits show the ACL's mask
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    const acl_t kept = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    char* text = ::acl_to_any_text(kept, nullptr, ',', 0);
    EXPECT_STREQ(text, "user::rw-,user:4242:r--,group::---,mask::r--,other::---");
    ::acl_free(text);
    ::acl_free(kept);
    char note[8] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.note", note, sizeof note), 4);
    EXPECT_STREQ(note, "kept");
}

// In a sticky folder, the one converting still replaces an earlier output of their own or of
// the folder's owner; only another user's is kept (FileSystemFaultTest).
TEST(OutputFileTest, StickyFolderStillLetsTheRunnersAndTheFolderOwnersOutputBeReplaced)
{
    struct Row {
        const char* name;
        uid_t owner;  // of the earlier output; the folder is 4321's, root converts
    };
    for (const Row row : {Row{"TheRunners", 0}, Row{"TheFolderOwners", 4321}}) {
        TempDir dir;
        const std::string path = dir.File("out");
        ASSERT_EQ(::chown(dir.Path().c_str(), 4321, 4321), 0) << "the tests run as root";
        ASSERT_EQ(::chmod(dir.Path().c_str(), 01777), 0);
        WriteFile(path, {1});
        ASSERT_EQ(::chown(path.c_str(), row.owner, row.owner), 0);
        {
            const Folder folder(path);
            const EarlierOutput earlier(folder, path);
            OutputFile output(folder, path, earlier);
            output.Write("ab", 2);
            output.Commit();
        }
        EXPECT_EQ(ReadFile(path), (ByteVector{'a', 'b'})) << row.name;
    }
}

// Started with standard input and output closed, the program must not open its files
// as descriptors 0 and 1, where a report written to standard output would land in them.
TEST(StandardDescriptorsTest, ClosedOnesGetDevNullBeforeAnyFileIsOpened)
{
    TempDir dir;
    WriteFile(dir.File("in"), {1});
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(0);
        ::close(1);
        OpenClosedStandardDescriptors();
        const int fd = ::open(dir.File("in").c_str(), O_RDONLY);
        const bool tookNull = ::fcntl(0, F_GETFD) >= 0 && ::fcntl(1, F_GETFD) >= 0 && ::write(1, "x", 1) == 1;
        ::_exit(fd > 2 && tookNull ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace tavolin
