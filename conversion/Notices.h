#pragma once
// The texts of the notices a run shows.
namespace tavolin {

inline constexpr const char* kNoticeEnd = "end";
inline constexpr const char* kNoticeNoAudioFormat = "音声情報が見つかりません";
inline constexpr const char* kNoticeProtected = "保護されたファイルは変換できません";

}  // namespace tavolin
