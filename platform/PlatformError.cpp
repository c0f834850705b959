#include "PlatformError.h"

#include <exception>
#include <new>

namespace tavolin {

PlatformError OpenError(const std::string& path) { return PlatformError("ファイル " + path + " は開けません"); }
PlatformError CreateError(const std::string& path) { return PlatformError("ファイル " + path + " を作成できません"); }
PlatformError WriteError(const std::string& path) { return PlatformError("ファイル " + path + " に書き込めません"); }
PlatformError ZeroDivideError() { return PlatformError("0 による浮動小数点数除算"); }
PlatformError InvalidFloatOperationError() { return PlatformError("不正な浮動小数点数演算命令"); }
PlatformError RangeError() { return PlatformError("範囲チェックエラー"); }
PlatformError OutOfMemoryError() { return PlatformError("メモリが足りません"); }

std::string ErrorReportText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

std::string CurrentErrorReportText()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return ErrorReportText(OutOfMemoryError().what());
    } catch (const std::exception& e) {
        return ErrorReportText(e.what());
    } catch (...) {
        return ErrorReportText("不明な例外");  // only standard exceptions carry a text of their own
    }
}

}  // namespace tavolin
