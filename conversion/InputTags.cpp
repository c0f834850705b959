/*
 * Reads the ASF header's text tags and pictures through TagLib, over a TagStream that ends at
 * headerEnd, and turns each kept value into UTF-8. ReadInputTags opens the file. ReadFields then
 * looks up each key of kFields in TagLib's property map, and ReadPictures walks the WM/Picture
 * attributes. A value with an unpaired surrogate, or a picture TagLib reports invalid, is not
 * kept; its name goes to LeftOut instead.
 */
#include "conversion/InputTags.h"

#include "conversion/TagStream.h"

#include <asffile.h>
#include <asfpicture.h>
#include <asftag.h>
#include <tpropertymap.h>

namespace tavolin {
namespace {

struct TagField {
    const char* Key;  // TagLib's name for it, which ASF's attributes are mapped to
    // The InputTags string that receives the key's first value.
    std::string InputTags::*Member;
};

constexpr TagField kFields[] = {
    {"TITLE", &InputTags::Title},
    {"ARTIST", &InputTags::Artist},
    {"ALBUM", &InputTags::Album},
    {"ALBUMARTIST", &InputTags::AlbumArtist},
    {"DATE", &InputTags::Year},
    {"GENRE", &InputTags::Genre},
    {"TRACKNUMBER", &InputTags::Track},
    {"DISCNUMBER", &InputTags::Disc},
    {"COMMENT", &InputTags::Comment},
    {"COPYRIGHT", &InputTags::Copyright},
};

bool IsHighSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// TagLib keeps ASF's UTF-16 code units as they stand; a surrogate out of its pair is
// no character, which no reader of the output could show.
bool IsWholeUtf16(const TagLib::String& text)
{
    for (auto unit = text.begin(); unit != text.end(); ++unit) {
        if (IsHighSurrogate(*unit)) {
            // A high surrogate must be followed at once by a low one, and this increment steps
            // over that pair; a high surrogate as the last unit fails.
            if (++unit == text.end() || !IsLowSurrogate(*unit))
                return false;
        } else if (IsLowSurrogate(*unit)) {
            return false;
        }
    }
    return true;
}

std::string Utf8(const TagLib::String& text)
{
    return text.to8Bit(true);
}

std::vector<std::uint8_t> Bytes(const TagLib::ByteVector& bytes)
{
    return {bytes.begin(), bytes.end()};
}

void ReadFields(const TagLib::PropertyMap& properties, InputTags& tags)
{
    for (const TagField& field : kFields) {
        const auto found = properties.find(field.Key);
        // A missing key or an empty value list leaves the member empty and adds nothing to
        // LeftOut.
        if (found == properties.end() || found->second.isEmpty())
            continue;
        // One value each: INFO has room for one, and a second is rare in ASF.
        const TagLib::String& value = found->second.front();
        if (IsWholeUtf16(value))
            tags.*field.Member = Utf8(value);
        else
            tags.LeftOut.emplace_back(field.Key);
    }
}

void ReadPictures(const TagLib::ASF::Tag& tag, InputTags& tags)
{
    for (const TagLib::ASF::Attribute& attribute : tag.attribute("WM/Picture")) {
        const TagLib::ASF::Picture picture = attribute.toPicture();
        if (!picture.isValid() || !IsWholeUtf16(picture.mimeType()) || !IsWholeUtf16(picture.description())) {
            tags.LeftOut.emplace_back("WM/Picture");
            continue;
        }
        // TagLib's picture type is narrowed to the single byte TagPicture stores.
        tags.Pictures.push_back({Utf8(picture.mimeType()), static_cast<std::uint8_t>(picture.type()),
                                 Utf8(picture.description()), Bytes(picture.picture())});
    }
}

}  // namespace

InputTags ReadInputTags(ByteSource& input, std::uint64_t headerEnd)
{
    InputTags tags;
    TagStream stream(input, headerEnd);
    // The false skips reading the audio properties, since only the tag is needed.
    TagLib::ASF::File file(&stream, false);
    // When TagLib cannot parse the header there is no tag, and the whole header is logged as left
    // out.
    const TagLib::ASF::Tag* tag = file.isValid() ? file.tag() : nullptr;
    if (!tag) {
        tags.LeftOut.emplace_back("ASF header");
        return tags;
    }
    ReadFields(tag->properties(), tags);
    ReadPictures(*tag, tags);
    return tags;
}

}  // namespace tavolin
