/*
 * Renders a run's tags as RIFF chunks for the WAVE output. A fact chunk with the sample count and
 * an INFO LIST chunk go before the data, and an ID3v2.3 tag in an "id3 " chunk goes after it. Each
 * chunk body comes from TagLib, and AppendChunk frames it with its id, a little-endian size and a
 * pad byte that keeps the next chunk at an even offset. WriteChunksAfterData writes the trailing
 * chunks behind the audio data, padding the data first to an even length when needed.
 */
#include "conversion/TagChunks.h"

#include "conversion/LittleEndian.h"

#include <attachedpictureframe.h>
#include <id3v2tag.h>
#include <infotag.h>
#include <tpropertymap.h>

#include <cstring>
#include <span>

namespace tavolin {
namespace {

// INFO's text in UTF-8, which the readers tried take it as; TagLib writes Latin-1 unless told.
class Utf8InfoText final : public TagLib::RIFF::Info::StringHandler {
public:
    // Text is read and written as UTF-8 in both directions.
    TagLib::String parse(const TagLib::ByteVector& data) const override { return {data, TagLib::String::UTF8}; }
    TagLib::ByteVector render(const TagLib::String& text) const override { return text.data(TagLib::String::UTF8); }
};

// TagLib's handler is one for the whole process, so it is set once, before the first tag is made.
void UseUtf8InfoText()
{
    static const Utf8InfoText handler;
    // The comma expression makes the static initializer call setStringHandler exactly once, on
    // first use, and C++ makes that initialization thread-safe.
    static const bool set = (TagLib::RIFF::Info::Tag::setStringHandler(&handler), true);
    (void)set;
}

TagLib::String Text(const std::string& utf8)
{
    return {utf8, TagLib::String::UTF8};
}

void AppendChunk(std::vector<std::uint8_t>& chunks, const char (&id)[5], const TagLib::ByteVector& body)
{
    const auto size = static_cast<std::uint32_t>(body.size());
    std::uint8_t head[8];
    std::memcpy(head, id, 4);
    // The size counts the body without its pad byte: a 5-byte body gets size 5 and one trailing
    // zero, 14 bytes in all.
    PutLittleEndian(head + 4, size, 4);
    chunks.insert(chunks.end(), head, head + sizeof head);
    chunks.insert(chunks.end(), body.begin(), body.end());
    if (size % 2 != 0)
        chunks.push_back(0);  // every chunk starts at an even offset
}

TagLib::ByteVector FactBody(std::uint32_t sampleCount)
{
    // With false, fromUInt gives the four bytes lowest first, as RIFF stores numbers.
    return TagLib::ByteVector::fromUInt(sampleCount, false);
}

// INFO has no field for the album artist or the disc, which the ID3v2 chunk carries.
TagLib::ByteVector InfoBody(const InputTags& tags)
{
    UseUtf8InfoText();
    TagLib::RIFF::Info::Tag info;
    const std::pair<const char*, const std::string*> fields[] = {
        {"INAM", &tags.Title}, {"IART", &tags.Artist}, {"IPRD", &tags.Album},  {"ICRD", &tags.Year},
        {"IGNR", &tags.Genre}, {"ITRK", &tags.Track},  {"ICMT", &tags.Comment}, {"ICOP", &tags.Copyright}};
    for (const auto& [id, value] : fields) {
        if (!value->empty())
            info.setFieldText(id, Text(*value));
    }
    // When every field is empty the result is an empty vector, and RenderTagChunks then writes no
    // LIST chunk.
    return info.fieldListMap().isEmpty() ? TagLib::ByteVector{} : info.render();
}

TagLib::PropertyMap Properties(const InputTags& tags)
{
    const std::pair<const char*, const std::string*> fields[] = {
        {"TITLE", &tags.Title},        {"ARTIST", &tags.Artist},       {"ALBUM", &tags.Album},
        {"ALBUMARTIST", &tags.AlbumArtist}, {"DATE", &tags.Year},      {"GENRE", &tags.Genre},
        {"TRACKNUMBER", &tags.Track},  {"DISCNUMBER", &tags.Disc},     {"COMMENT", &tags.Comment},
        {"COPYRIGHT", &tags.Copyright}};
    TagLib::PropertyMap properties;
    for (const auto& [key, value] : fields) {
        // Empty strings are skipped, so only the tags the input had become frames.
        if (!value->empty())
            properties.insert(key, TagLib::StringList(Text(*value)));
    }
    return properties;
}

// ID3v2.3, whose UTF-16 text every reader tried shows; TagLib turns its text to UTF-16 for that version.
TagLib::ByteVector Id3Body(const InputTags& tags)
{
    TagLib::ID3v2::Tag id3;
    id3.setProperties(Properties(tags));
    for (const TagPicture& picture : tags.Pictures) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;  // the tag owns its frames
        frame->setTextEncoding(TagLib::String::UTF16);
        frame->setMimeType(Text(picture.MimeType));
        frame->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(picture.Type));
        frame->setDescription(Text(picture.Description));
        frame->setPicture(TagLib::ByteVector(reinterpret_cast<const char*>(picture.Data.data()),
                                             static_cast<unsigned int>(picture.Data.size())));
        id3.addFrame(frame);
    }
    // With no text and no pictures the tag has no frames, and no id3 chunk is made.
    return id3.frameList().isEmpty() ? TagLib::ByteVector{} : id3.render(TagLib::ID3v2::v3);
}

}  // namespace

TagChunks RenderTagChunks(std::optional<std::uint32_t> sampleCount, const InputTags& tags)
{
    TagChunks chunks;
    // No fact chunk when SampleCount found the duration unusable or too large.
    if (sampleCount)
        AppendChunk(chunks.BeforeData, "fact", FactBody(*sampleCount));
    if (const TagLib::ByteVector info = InfoBody(tags); !info.isEmpty())
        AppendChunk(chunks.BeforeData, "LIST", info);
    if (const TagLib::ByteVector id3 = Id3Body(tags); !id3.isEmpty())
        AppendChunk(chunks.AfterData, "id3 ", id3);
    return chunks;
}

void WriteChunksAfterData(OutputSink& output, const TagChunks& chunks, std::uint64_t dataLength)
{
    if (chunks.AfterData.empty())
        return;
    static constexpr std::uint8_t kPad[1] = {0};
    // An odd data length needs one zero byte so that the id3 chunk starts at an even offset: 1001
    // bytes of data get one pad byte, 1000 get none.
    const auto padBytes = static_cast<std::size_t>(dataLength % 2);
    // When the data length is even the pad piece is empty, so the same two-piece write serves both
    // cases.
    const std::span<const std::uint8_t> pieces[] = {{kPad, padBytes}, chunks.AfterData};
    output.WritePieces(pieces);
}

}  // namespace tavolin
