#include "platform/PlatformError.h"

#include "platform/TextEncoding.h"

#include <new>
#include <utility>

namespace tavolin {
namespace {

// The message around the path: what stands before it and after it, and for a
// message that also names the input, what stands after that.
struct Wording {
    const char* before;
    const char* after;
    const char* afterInput = nullptr;
};

Wording WordingOf(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Open: return {"ファイル ", " は開けません"};
    case ErrorKind::Create: return {"ファイル ", " を作成できません"};
    case ErrorKind::Write: return {"ファイル ", " に書き込めません"};
    case ErrorKind::Read: return {"ファイル ", " を読み込めません"};
    case ErrorKind::InputTooLarge: return {"ファイル ", " は 4 GiB 以上あるため変換できません"};
    case ErrorKind::OutputTooLarge: return {"ファイル ", " は 4 GiB 以上になるため作成できません"};
    case ErrorKind::ReplacesInput: return {"出力 ", " は入力 ", " を置き換えることになるため作成できません"};
    case ErrorKind::ZeroDivide: return {"0 による浮動小数点数除算", nullptr};
    case ErrorKind::InvalidFloatOperation: return {"不正な浮動小数点数演算命令", nullptr};
    case ErrorKind::Range: return {"範囲チェックエラー", nullptr};
    case ErrorKind::OutOfMemory: return {"メモリが足りません", nullptr};
    }
    return {"不明な例外", nullptr};
}

}  // namespace

PlatformError::PlatformError(ErrorKind kind, std::string path, std::string inputPath)
    : kind_(kind), path_(std::move(path)), inputPath_(std::move(inputPath))
{
}

std::string PlatformError::Text(CodePage codePage) const
{
    const Wording wording = WordingOf(kind_);
    const std::string before = InCodePage(wording.before, codePage);
    if (wording.after == nullptr)
        return before;
    const std::string after = InCodePage(wording.after, codePage);
    if (wording.afterInput == nullptr)
        return before + path_ + after;
    return before + path_ + after + inputPath_ + InCodePage(wording.afterInput, codePage);
}

const char* PlatformError::what() const noexcept
{
    try {
        if (what_.empty())
            what_ = Text();
        return what_.c_str();
    } catch (const std::bad_alloc&) {
        return "PlatformError";
    }
}

std::string ErrorReportText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

std::string CurrentErrorReportText(CodePage codePage)
{
    try {
        throw;
    } catch (const PlatformError& e) {
        return ErrorReportText(e.Text(codePage));
    } catch (const std::bad_alloc&) {
        return ErrorReportText(PlatformError(ErrorKind::OutOfMemory).Text(codePage));
    } catch (const std::exception& e) {
        return ErrorReportText(e.what());
    } catch (...) {
        // Only standard exceptions carry a text of their own.
        return ErrorReportText(InCodePage("不明な例外", codePage));
    }
}

}  // namespace tavolin
