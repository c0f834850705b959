#pragma once
// The input's tags, as the output carries them: text as UTF-8, pictures as their bytes.
#include "platform/ByteSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavolin {

struct TagPicture {
    std::string MimeType;
    std::uint8_t Type = 0;  // the ID3v2 picture type: 3 is the front cover
    std::string Description;
    std::vector<std::uint8_t> Data;
};

struct InputTags {
    std::string Title;
    std::string Artist;
    std::string Album;
    std::string AlbumArtist;
    std::string Year;
    std::string Genre;
    std::string Track;
    std::string Disc;
    std::string Comment;
    std::string Copyright;
    std::vector<TagPicture> Pictures;
    // The names of the tags that could not be read and are left out.
    std::vector<std::string> LeftOut;
};

// Reads the tags of the input's Header Object, which ends at headerEnd. A tag whose
// text is not UTF-16, or a picture whose object is damaged, is left out; a Header
// Object the reader cannot walk leaves out every tag.
InputTags ReadInputTags(ByteSource& input, std::uint64_t headerEnd);

}  // namespace tavolin
