// The web platform under Node: the page's Files are stood in for by objects with
// the File's size and slice, read by a FileReaderSync of the test's own; outputs
// go to the real file system once committed.
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "tests/support/ExpectError.h"
#include "tests/support/RewoundOutput.h"
#include "tests/support/RunConversion.h"
#include "tests/support/TestFiles.h"

#include <emscripten.h>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::ByteVector;
using test::ExpectError;

// Registers a File of n bytes (byte i is i % 251) as name; how it fails is one of
// "none", "throws" (as a File changed since it was chosen) or "short".
// Every slice read is recorded.
void ChooseFile(const char* name, double n, const char* failure)
{
    EM_ASM({
        const failure = UTF8ToString($2);
        globalThis.sliceLengths = [];
        globalThis.FileReaderSync = class {
            readAsArrayBuffer(slice) {
                if (failure === 'throws') throw new Error('NotReadableError');
                globalThis.sliceLengths.push(slice.end - slice.start);
                const end = failure === 'short' ? slice.end - 1 : slice.end;
                return new Uint8Array(end - slice.start).map((_, i) => (slice.start + i) % 251).buffer;
            }
        };
        Module['tavolinInputs'].set(UTF8ToString($0), {size: $1, slice: (start, end) => ({start, end})});
    }, name, n, failure);
}

int LongestSlice() { return EM_ASM_INT({ return Math.max(...globalThis.sliceLengths); }); }

TEST(WebInputFileTest, ReadsTheFileInPlaceByWindowSizedSlices)
{
    ChooseFile("song.wma", 3 << 20, "none");
    InputFile input("song.wma");
    ASSERT_EQ(input.Size(), 3u << 20);
    ByteVector whole(3 << 20);
    for (std::uint32_t pos = 0; pos < whole.size(); pos += 4096)
        ASSERT_EQ(input.ReadAt(pos, whole.data() + pos, 4096), 4096u);
    for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(whole[i], i % 251) << i;
    EXPECT_LE(LongestSlice(), 1 << 20);
}

TEST(WebInputFileTest, AFileThatCannotYieldItsBytesIsTheReadError)
{
    for (const char* failure : {"throws", "short"}) {
        ChooseFile("song.wma", 100, failure);
        InputFile input("song.wma");
        std::uint8_t byte = 0;
        ExpectError([&] { input.ReadAt(0, &byte, 1); }, "ファイル song.wma を読み込めません");
    }
}

TEST(WebInputFileTest, ANameNeitherChosenNorOnDiskIsTheOpenError)
{
    ExpectError([] { InputFile input("never-chosen.wma"); }, "ファイル never-chosen.wma は開けません");
}

// The core's own limit, met by a File no disk here need hold.
TEST(WebInputFileTest, AChosenFileOf4GiBIsRefusedWithTheCoresText)
{
    ChooseFile("big.wma", 4294967296.0, "none");
    EXPECT_EQ(test::RunConversion("big.wma").error, "ファイル big.wma は 4 GiB 以上あるため変換できません");
}

// The core writes room for the header, the blocks, then the header again over the room.
TEST(WebOutputFileTest, WhatFollowsARewindReplacesTheFirstBytes)
{
    struct Case {
        std::size_t body;     // bytes written before the rewind, in pieces of 70000
        std::size_t rewound;  // bytes written after it
    };
    for (const Case c : {Case{56, 56}, Case{3 << 20, 56}, Case{10, 30}}) {
        test::TempDir dir;
        test::WriteRewoundOutput(dir.File("out"), c.body, c.rewound);
        EXPECT_EQ(test::ReadFile(dir.File("out")), test::RewoundOutputBytes(c.body, c.rewound)) << c.body << " " << c.rewound;
    }
}

TEST(WebOutputFileTest, AnUncommittedOutputIsNeverWritten)
{
    test::TempDir dir;
    {
        const Folder folder(dir.File("out"));
        const EarlierOutput earlier(folder, dir.File("out"));
        OutputFile output(folder, dir.File("out"), earlier);
        output.Write(std::string(3 << 20, 'x').data(), 3 << 20);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tavolin
