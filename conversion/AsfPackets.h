#pragma once
// One data packet, parsed from its bytes alone: the payloads it carries.
#include <cstdint>
#include <span>
#include <vector>

namespace tavolin {

// One payload of a packet, its bytes a view into the packet.
struct PayloadView {
    std::uint8_t Stream = 0;      // low 7 bits of the stream byte
    std::uint32_t Object = 0;     // media object number
    std::uint32_t Offset = 0;     // into the media object; a presentation time when Compressed
    std::uint32_t ObjectSize = 0; // from the replicated data; 0 when it holds none
    std::uint32_t Replicated = 0; // length of the replicated data: 1 marks a compressed payload
    std::uint32_t DataAt = 0;     // where Data starts in the packet
    std::span<const std::uint8_t> Data;

    bool Compressed() const { return Replicated == 1; }
    bool HasObjectSize() const { return Replicated >= 8; }
};

struct ParsedPacket {
    bool Damaged = false;          // Payloads then holds those read before the damage
    bool MultiplePayloads = false;
    std::vector<PayloadView> Payloads;
};

// Parses a packet that takes packetSize bytes of the data; bytes may hold less when
// the data ends inside it. Reuses out's storage.
void ParsePacket(std::span<const std::uint8_t> bytes, std::uint32_t packetSize, ParsedPacket& out);

// Whether the packet is the fixed layout's: one payload, one whole block of
// blockSize bytes of the stream, at the fixed offset.
bool HoldsFixedBlock(const ParsedPacket& packet, std::uint8_t stream, std::uint32_t blockSize);

}  // namespace tavolin
