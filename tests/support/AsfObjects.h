#pragma once
// The objects of an ASF file, each as its bytes: what AsfFixture puts together for
// the tests and seeds, and what the benchmark arranges in its own order.
#include "conversion/AsfLayout.h"
#include "tests/support/AsfRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavolin::test {

struct FileProperties {
    std::uint8_t fileIdByte = 0;  // every byte of the file id
    std::uint64_t fileSize = 0;
    std::uint64_t packets = 0;
    std::uint32_t packetSize = 0;  // both the least and the most
    std::uint32_t maxBitrate = 0;
};

ByteVector HeaderObject(const std::vector<ByteVector>& children);
ByteVector FilePropertiesObject(const FileProperties& p);
ByteVector StreamPropertiesObject(const Guid& type, const Guid& errorCorrection, std::uint8_t number,
                                  const ByteVector& typeData);
ByteVector FormatRecordBytes(const FormatRecord& record);
// A list of one audio codec, without description or information.
ByteVector CodecListObject(const std::string& name);
// A Header Extension Object holding the objects.
ByteVector HeaderExtensionObject(const std::vector<ByteVector>& objects);
// An object of other content: its head, then size - 24 bytes of fill.
ByteVector FilledObject(const Guid& guid, std::uint32_t size, std::uint8_t fill);
ByteVector DataObjectHead(std::uint8_t fileIdByte, std::uint64_t size, std::uint64_t packets);

}  // namespace tavolin::test
