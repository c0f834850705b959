#pragma once
// The objects of an ASF file, each as its bytes: what AsfFixture puts together for
// the tests and seeds, and what the benchmark arranges in its own order.
#include "conversion/AsfLayout.h"
#include "tests/support/AsfRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavolin::test {

struct FileProperties {
    std::uint8_t fileIdByte = 0;  // every byte of the file id
    std::uint64_t fileSize = 0;
    std::uint64_t packets = 0;
    std::uint32_t packetSize = 0;  // both the least and the most
    std::uint32_t maxBitrate = 0;
    std::uint64_t playDuration = 0;  // 100-ns units, preroll included
    std::uint64_t preroll = 0;       // milliseconds
};

// UTF-16LE text with its terminating zero, as ASF stores strings.
ByteVector Utf16Text(std::u16string_view text);

// One entry of an Extended Content Description: its name, value type (0 text,
// 1 bytes, 3 a 32-bit number) and value's bytes.
struct ContentDescriptor {
    std::u16string name;
    std::uint16_t type = 0;
    ByteVector value;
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
// The five fields of a Content Description, each its stored bytes (Utf16Text, or any other).
ByteVector ContentDescriptionObject(const ByteVector& title, const ByteVector& author, const ByteVector& copyright,
                                    const ByteVector& description, const ByteVector& rating = {});
ByteVector ExtendedContentDescriptionObject(const std::vector<ContentDescriptor>& descriptors);
// The value of a WM/Picture descriptor.
ByteVector PictureValue(std::uint8_t type, std::u16string_view mimeType, std::u16string_view description,
                        const ByteVector& data);
ByteVector DataObjectHead(std::uint8_t fileIdByte, std::uint64_t size, std::uint64_t packets);

}  // namespace tavolin::test
