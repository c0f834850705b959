/*
 * Builds the texts shown to the user. Each error kind maps to a Wording of fixed pieces, and
 * Worded joins those pieces with the raw path bytes, converting only the fixed pieces to the
 * paths' code page. CurrentErrorReportText rethrows the exception being handled to pick its
 * message, and every report it returns passes through the full-stop rule.
 */
#include "texts/Messages.h"

#include "platform/TextEncoding.h"

#include <new>

namespace tavolin {
namespace {

constexpr const char* kUnknownException = "不明な例外";

// An error's message around its paths: what stands before the first and after it,
// and for a message that also names the input, what stands after that.
struct Wording {
    const char* before;
    const char* after = nullptr;
    const char* afterInput = nullptr;
};

Wording WordingOf(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Open: return {"ファイル ", " は開けません"};
    case ErrorKind::Create: return {"ファイル ", " を作成できません"};
    case ErrorKind::Write: return {"ファイル ", " に書き込めません"};
    case ErrorKind::Read: return {"ファイル ", " を読み込めません"};
    }
    // A value outside the enumerators falls back to the unknown-exception text, which names no
    // path.
    return {kUnknownException};
}

Wording WordingOf(ConversionErrorKind kind)
{
    switch (kind) {
    case ConversionErrorKind::InputTooLarge: return {"ファイル ", " は 4 GiB 以上あるため変換できません"};
    case ConversionErrorKind::OutputTooLarge: return {"ファイル ", " は 4 GiB 以上になるため作成できません"};
    case ConversionErrorKind::ReplacesInput: return {"出力 ", " は入力 ", " を置き換えることになるため作成できません"};
    // These set only before, so Worded returns them without any path.
    case ConversionErrorKind::ZeroDivide: return {"0 による浮動小数点数除算"};
    case ConversionErrorKind::InvalidFloatOperation: return {"不正な浮動小数点数演算命令"};
    case ConversionErrorKind::Range: return {"範囲チェックエラー"};
    case ConversionErrorKind::OutOfMemory: return {"メモリが足りません"};
    }
    return {kUnknownException};
}

// The fixed words converted, the paths' bytes as they are.
std::string Worded(const Wording& wording, const std::string& path, const std::string& inputPath, CodePage codePage)
{
    std::string text = InCodePage(wording.before, codePage);
    // A wording with no after ignores both paths, and one with no afterInput ignores inputPath.
    if (wording.after == nullptr)
        return text;
    text += path + InCodePage(wording.after, codePage);
    if (wording.afterInput == nullptr)
        return text;
    return text + inputPath + InCodePage(wording.afterInput, codePage);
}

}  // namespace

const char* NoticeText(Notice notice)
{
    switch (notice) {
    case Notice::End: return "end";
    case Notice::NoAudioFormat: return "音声情報が見つかりません";
    case Notice::NoAudioData: return "音声データがありません";
    case Notice::Protected: return "保護されたファイルは変換できません";
    }
    return "";
}

std::string ErrorText(const PlatformError& error, CodePage codePage)
{
    // A platform error names one path, so the empty input path is never used.
    return Worded(WordingOf(error.Kind()), error.Path(), {}, codePage);
}

std::string ErrorText(const ConversionError& error, CodePage codePage)
{
    return Worded(WordingOf(error.Kind()), error.Path(), error.InputPath(), codePage);
}

std::string ErrorReportText(const std::string& message)
{
    // Compared as unsigned bytes, so UTF-8 bytes of 0x80 and up sort after '.' and Japanese
    // endings get one. A message ending in '.', a space or '!' gets none, and an empty message
    // stays empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

std::string CurrentErrorReportText(CodePage codePage)
{
    try {
        // Rethrows the exception being handled so the clauses below can sort it. With none active,
        // this throw calls std::terminate.
        throw;
    } catch (const PlatformError& e) {
        return ErrorReportText(ErrorText(e, codePage));
    } catch (const ConversionError& e) {
        return ErrorReportText(ErrorText(e, codePage));
    } catch (const std::bad_alloc&) {
        // Out of memory takes the conversion error's own wording rather than bad_alloc's what().
        // This clause must stand before std::exception, from which bad_alloc derives.
        return ErrorReportText(ErrorText(ConversionError(ConversionErrorKind::OutOfMemory), codePage));
    } catch (const std::exception& e) {
        // The standard text is taken as it is, not converted to the code page.
        return ErrorReportText(e.what());
    } catch (...) {
        // Only standard exceptions carry a text of their own.
        return ErrorReportText(InCodePage(kUnknownException, codePage));
    }
}

std::string SkippedPacketsText(std::uint32_t count, CodePage codePage)
{
    // The count comes first in digits: 3 gives "3" and then the converted words.
    return std::to_string(count) + InCodePage(" 個の壊れたパケットを飛ばしました", codePage);
}

std::string SameOutputText(const std::string& output, const std::string& earlierInput, CodePage codePage)
{
    // Has the same two-path shape as ReplacesInput: the output follows the first piece, and the
    // earlier input follows the second.
    return Worded({"出力 ", " は先に変換した ", " の出力と同じファイルです"}, output, earlierInput, codePage);
}

}  // namespace tavolin
