/*
 * Drives the platform's OutputFile over a real folder the way a run does, and gives the bytes that
 * sequence should leave.
 */
#include "tests/support/RewoundOutput.h"

#include "platform/EarlierOutput.h"
#include "platform/Folder.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tavolin::test {

void WriteRewoundOutput(const std::string& path, std::size_t body, std::size_t again)
{
    const ByteVector bytes(body, 'b');
    std::vector<std::span<const std::uint8_t>> pieces;
    // A body of 150000 gives pieces of 70000, 70000 and 10000.
    for (std::size_t at = 0; at < bytes.size(); at += 70000)
        pieces.emplace_back(bytes.data() + at, std::min<std::size_t>(70000, bytes.size() - at));
    const Folder folder(path);
    const EarlierOutput earlier(folder, path);
    OutputFile output(folder, path, earlier);
    output.WritePieces(pieces);
    output.Rewind();
    output.Write(ByteVector(again, 'h').data(), again);
    output.Commit();
}

ByteVector RewoundOutputBytes(std::size_t body, std::size_t again)
{
    // When again is larger than body, the result is again 'h's only; with body 150000 and again
    // 100, it is 100 'h's then 149900 'b's.
    ByteVector expected(std::max(body, again), 'b');
    std::fill_n(expected.begin(), again, 'h');
    return expected;
}

}  // namespace tavolin::test
