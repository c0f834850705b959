/*
 * Writes the two searchable records at an offset of a ByteWriter that the caller chooses.
 */
#include "tests/support/AsfRecords.h"

#include "conversion/AsfProbes.h"

namespace tavolin::test {

void PutFormatRecord(ByteWriter& w, std::size_t at, const FormatRecord& r)
{
    w.Put16(at, r.formatTag).Put16(at + 2, r.channels).Put32(at + 4, r.samplesPerSec).Put32(at + 8, r.avgBytesPerSec);
    // The 10 at offset 16 is the codec data length; those 10 bytes run from 18 to 28, which is
    // kFormatRecordSize.
    w.Put16(at + 12, r.blockAlign).Put16(at + 14, r.bitsPerSample).Put16(at + 16, 10).Put32(at + 18, 0x8800);
    w.Put16(at + 22, r.encodeOptions).Put32(at + 24, r.superBlockAlign);
}

std::size_t PutCodecEntry(ByteWriter& w, std::size_t at, const std::string& name, std::uint16_t type,
                          std::optional<std::uint16_t> units)
{
    // Given units replace the count as written, so the count may disagree with the name actually
    // stored.
    const auto counted = units.value_or(static_cast<std::uint16_t>(name.size() + 1));
    w.PutGuid(at, CodecMarker).Put32(at + 16, 1).Put16(at + 20, type).Put16(at + 22, counted).PutUtf16(at + 24, name);
    std::size_t end = at + 24 + 2 * name.size();
    if (!units) {
        w.Put16(end, 0);
        end += 2;
    }
    return end;
}

}  // namespace tavolin::test
