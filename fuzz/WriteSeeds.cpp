// Writes the test fixtures' inputs into a folder, as seeds for the fuzzer.
#include "tests/support/AsfFixture.h"
#include "tests/support/TaggedInput.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WmaFixture.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using tavolin::test::AsfFixture;
using tavolin::test::AsfPacket;
using tavolin::test::BlockBytes;
using tavolin::test::ByteVector;
using tavolin::test::Part;
using tavolin::test::Whole;
using tavolin::test::WmaFixture;

// A seed file's name and the change that turns a default WmaFixture into its input.
struct Seed {
    const char* name;
    std::function<void(WmaFixture&)> change;
};

const std::vector<Seed> kSeeds = {
    {"plain", [](WmaFixture&) {}},
    {"version8-tail", [](WmaFixture& f) { tavolin::test::SetVersionEight(f); f.tail = 7; }},
    {"data-object-index", [](WmaFixture& f) { f.dataObject = true; f.trailing = 120; }},
    {"data-object-ending-in-a-block", [](WmaFixture& f) { f.dataObject = true; f.tail = 10; f.trailing = 30; }},
    {"block-size-0", [](WmaFixture& f) { f.blockSize = 0; f.blocks = 2; }},
    {"stride-0", [](WmaFixture& f) { f.blockSize = -31; f.blocks = 0; f.tail = 5; }},
    {"no-marker", [](WmaFixture& f) { f.markerAt.reset(); f.blockExtra = 29; }},
    {"no-format", [](WmaFixture& f) { f.formatAt.reset(); }},
    {"late-format", [](WmaFixture& f) { f.headerSize = 4200; f.formatAt = 4095; f.blocks = 2; }},
};

// A packet of the given payloads, with its second field true and its third empty for every ASF
// seed.
AsfPacket Packet(std::vector<tavolin::test::AsfPayload> payloads) { return AsfPacket{std::move(payloads), true, {}}; }

// Packets of several payloads: whole objects, an object split across packets, and
// (in the second) a video stream between the audio fragments.
std::vector<std::pair<std::string, AsfFixture>> AsfSeeds()
{
    // Three audio objects of 100 bytes, made from indexes 0 to 2, and one 150-byte object from
    // index 9 for the video stream.
    const ByteVector b0 = BlockBytes(0, 100), b1 = BlockBytes(1, 100), b2 = BlockBytes(2, 100);
    const ByteVector v0 = BlockBytes(9, 150);
    AsfFixture split;
    // Object 1 is split 40 and 60 bytes across the two packets, while objects 0 and 2 stay whole.
    split.packets = {Packet({Whole(1, 0, b0), Part(1, 1, b1, 0, 40)}), Packet({Part(1, 1, b1, 40, 60), Whole(1, 2, b2)})};
    AsfFixture video = split;
    video.videoStream = 1;
    video.audioStream = 2;
    // Audio moves to stream 2, and its object 0 is split 50 and 50 around a whole object of the
    // video stream 1.
    video.packets = {Packet({Part(2, 0, b0, 0, 50), Whole(1, 0, v0), Part(2, 0, b0, 50, 50)}), Packet({Whole(2, 1, b1)})};
    AsfFixture compressed = split;
    compressed.blockAlign = 50;
    tavolin::test::AsfPayload sub;
    sub.compressed = true;
    // The compressed payload's data is the byte 50 followed by the first 50 bytes of b0, next to a
    // whole 50-byte object under a block alignment of 50.
    sub.data = {50};
    sub.data.insert(sub.data.end(), b0.begin(), b0.begin() + 50);
    compressed.packets = {Packet({sub, Whole(1, 1, BlockBytes(3, 50))})};
    AsfFixture bytePacketLengths = split;
    // Packets of 250 bytes, read with the field types set below instead of the split fixture's.
    bytePacketLengths.packetSize = 250;
    bytePacketLengths.types.packetLength = 1;  // the packet length, not padding, ends each packet
    bytePacketLengths.types.padding = 0;
    bytePacketLengths.types.object = 0;
    bytePacketLengths.types.replicated = 2;
    AsfFixture protectedFile = split;
    // The split fixture again, carrying the content encryption GUID as its protection.
    protectedFile.protection = tavolin::ContentEncryptionGuid;
    return {{"split", split}, {"video", video}, {"compressed", compressed},
            {"byte-packet-lengths", bytePacketLengths}, {"protected", protectedFile}};
}

}  // namespace

int main(int argc, char** argv)
{
    // Takes exactly one argument, the folder; anything else prints the usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Each seed starts from a fresh default fixture, so one seed's change never carries into the
    // next.
    for (const Seed& seed : kSeeds) {
        WmaFixture fixture;
        seed.change(fixture);
        tavolin::test::WriteFile(std::string(argv[1]) + "/fixture-" + seed.name + ".wma", fixture.Build());
    }
    // The ASF seeds get the fixture-asf- prefix, so their names stay apart from the WmaFixture
    // seeds.
    for (const auto& [name, fixture] : AsfSeeds())
        tavolin::test::WriteFile(std::string(argv[1]) + "/fixture-asf-" + name + ".wma", fixture.Build());
    // One more seed holds the Japanese tagged input, for the runs that keep tags.
    tavolin::test::WriteFile(std::string(argv[1]) + "/fixture-tags.wma", tavolin::test::JapaneseTaggedInput());
    return 0;
}
