#pragma once
// Where things stand in an ASF file: the GUIDs this program knows, each as the
// file stores it (the first three groups little-endian), the sizes of the object
// heads, the fixed offsets the block copy relies on and the format record's fields.
#include "conversion/Guid.h"

#include <cstdint>

namespace tavolin {

// Positions and sizes are 32-bit numbers; a file of this size or more has positions they cannot name.
inline constexpr std::uint64_t kPositionLimit = std::uint64_t{1} << 32;

// Object heads.
inline constexpr std::uint32_t kObjectHeadSize = 24;     // GUID and 64-bit size
inline constexpr std::uint32_t kObjectSizeAt = 16;       // the size after the GUID
inline constexpr std::uint32_t kHeaderHeadSize = 30;     // the object head, child count, two reserved bytes
inline constexpr std::uint32_t kHeaderChildCountAt = 24;
inline constexpr std::uint32_t kDataObjectHeadSize = 50; // the object head, file id, packet count, reserved

// Header Extension: the object head, a reserved GUID and word, the length of the
// objects it holds, then those objects.
inline constexpr std::uint32_t kExtensionDataSizeAt = 42;
inline constexpr std::uint32_t kExtensionHeadSize = 46;

// File Properties: its size, how long the file plays (100-ns units, with the
// preroll in milliseconds), the broadcast flag, and the smallest and largest packet size.
inline constexpr std::uint32_t kFilePropertiesSize = 104;
inline constexpr std::uint32_t kPlayDurationAt = 64;
inline constexpr std::uint32_t kPrerollAt = 80;
inline constexpr std::uint32_t kFilePropertiesFlagsAt = 88;
inline constexpr std::uint32_t kBroadcastFlag = 1;
inline constexpr std::uint32_t kMinPacketSizeAt = 92;
inline constexpr std::uint32_t kMaxPacketSizeAt = 96;

// Stream Properties: the stream type, the length of its own data, the flags
// (stream number in the low 7 bits), then its own data: for audio, the format record.
inline constexpr std::uint32_t kStreamTypeAt = 24;
inline constexpr std::uint32_t kTypeDataLengthAt = 64;
inline constexpr std::uint32_t kStreamFlagsAt = 72;
inline constexpr std::uint32_t kStreamPropertiesHeadSize = 78;

// The fixed layout: one block per packet, its size 19 bytes into the first packet
// and every block 27 bytes into its packet; between two blocks lies the next
// packet's head, whose length the codec version gives.
inline constexpr std::uint32_t kBlockSizeInPacket = 19;
inline constexpr std::uint32_t kBlockInPacket = 27;
inline constexpr std::uint32_t kBlockSizeAfterHeader = kDataObjectHeadSize + kBlockSizeInPacket;  // 69
inline constexpr std::uint32_t kDataStartAfterHeader = kDataObjectHeadSize + kBlockInPacket;      // 77

// The WMA format record: a WAVEFORMATEX with the 10 extra bytes of tag 0x0161.
inline constexpr std::uint16_t kWmaFormatTag = 0x0161;
inline constexpr std::uint32_t kRecordTagAt = 0;
inline constexpr std::uint32_t kRecordChannelsAt = 2;
inline constexpr std::uint32_t kRecordSamplesPerSecAt = 4;
inline constexpr std::uint32_t kRecordAvgBytesPerSecAt = 8;
inline constexpr std::uint32_t kRecordBlockAlignAt = 12;
inline constexpr std::uint32_t kRecordBitsPerSampleAt = 14;
inline constexpr std::uint32_t kRecordEncodeOptionsAt = 22;
inline constexpr std::uint32_t kRecordSuperBlockAlignAt = 24;
inline constexpr std::uint32_t kRecordBytesUsed = 26;  // up to the last field a run takes

// 75B22630-668E-11CF-A6D9-00AA0062CE6C
inline constexpr Guid HeaderObjectGuid = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                          0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
// 75B22636-668E-11CF-A6D9-00AA0062CE6C
inline constexpr Guid DataObjectGuid = {0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                        0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
// 8CABDCA1-A947-11CF-8EE4-00C00C205365
inline constexpr Guid FilePropertiesGuid = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                            0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
// B7DC0791-A9B7-11CF-8EE6-00C00C205365
inline constexpr Guid StreamPropertiesGuid = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                              0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
// F8699E40-5B4D-11CF-A8FD-00805F5C442B
inline constexpr Guid AudioMediaGuid = {0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11,
                                        0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
// 86D15241-311D-11D0-A3A4-00A0C90348F6, the Codec List Object's reserved field: the
// marker the codec name is searched by
inline constexpr Guid CodecMarker = {0x41, 0x52, 0xD1, 0x86, 0x1D, 0x31, 0xD0, 0x11,
                                     0xA3, 0xA4, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0xF6};
// 2211B3FB-BD23-11D2-B4B7-00A0C955FC6E
inline constexpr Guid ContentEncryptionGuid = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                               0xB4, 0xB7, 0x00, 0xA0, 0xC9, 0x55, 0xFC, 0x6E};
// 298AE614-2622-4C17-B935-DAE07EE9289C
inline constexpr Guid ExtendedContentEncryptionGuid = {0x14, 0xE6, 0x8A, 0x29, 0x22, 0x26, 0x17, 0x4C,
                                                       0xB9, 0x35, 0xDA, 0xE0, 0x7E, 0xE9, 0x28, 0x9C};
// 43058533-6981-49E6-9B74-AD12CB86D58C, which stands in the Header Extension Object
inline constexpr Guid AdvancedContentEncryptionGuid = {0x33, 0x85, 0x05, 0x43, 0x81, 0x69, 0xE6, 0x49,
                                                       0x9B, 0x74, 0xAD, 0x12, 0xCB, 0x86, 0xD5, 0x8C};
// 5FBF03B5-A92E-11CF-8EE3-00C00C205365
inline constexpr Guid HeaderExtensionGuid = {0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11,
                                             0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

}  // namespace tavolin
