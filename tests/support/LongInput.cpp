/*
 * Writes a built AsfFixture, patches its Data Object's size to cover everything up to size, then
 * grows the file to size with zeros.
 */
#include "tests/support/LongInput.h"

#include "tests/support/AsfFixture.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/TestFiles.h"

#include <filesystem>

namespace tavolin::test {

void WriteLongInput(const std::string& path, std::uint64_t size, bool withCodecList)
{
    AsfFixture f;
    if (!withCodecList)
        f.codecName.clear();
    const ByteVector bytes = f.Build();
    ByteWriter w;
    w.PutBytes(0, bytes.data(), bytes.size()).Put64(f.HeaderSize() + 16, size - f.HeaderSize());  // the Data Object's size
    WriteFile(path, w.Bytes());
    std::filesystem::resize_file(path, size);
}

}  // namespace tavolin::test
