/*
 * Maps each notice to the text shown for it; a value outside the listed cases gets an empty
 * string.
 */
#include "conversion/Notices.h"

namespace tavolin {

const char* NoticeText(Notice notice)
{
    switch (notice) {
    case Notice::End: return "end";
    case Notice::NoAudioFormat: return "音声情報が見つかりません";
    case Notice::NoAudioData: return "音声データがありません";
    case Notice::Protected: return "保護されたファイルは変換できません";
    case Notice::NotWma: return "WMAじゃない";
    }
    return "";
}

}  // namespace tavolin
