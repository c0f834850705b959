/*
 * Runs the converter on in-memory streams. Standard output goes through WatchedText so onOut can
 * react during the run, and standard error is collected whole. Afterwards, a summary line at the
 * end of standard error is moved into its own field.
 */
#include "tests/support/ConverterCall.h"

#include "platform/TextEncoding.h"

#include <ostream>
#include <sstream>
#include <streambuf>

namespace tavolin::test {
namespace {

// Keeps what is written, and tells onOut after each write.
class WatchedText : public std::streambuf {
public:
    // Holds onOut by reference, so that function must outlive the buffer; CallConverter's
    // parameter does.
    explicit WatchedText(const std::function<void(const std::string&)>& onOut) : onOut_(onOut) {}
    const std::string& Text() const { return text_; }

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize n) override
    {
        text_.append(bytes, static_cast<std::size_t>(n));
        if (onOut_)
            onOut_(text_);
        return n;
    }
    // With no put area set, single characters arrive here; EOF is answered with a non-EOF value to
    // report success.
    int overflow(int byte) override
    {
        if (byte == traits_type::eof())
            return traits_type::not_eof(byte);
        const char c = traits_type::to_char_type(byte);
        xsputn(&c, 1);
        return byte;
    }

private:
    const std::function<void(const std::string&)>& onOut_;
    std::string text_;
};

}  // namespace

ConverterOutcome CallConverter(const std::vector<std::string>& arguments, CodePage codePage,
                               const FileExpansion& expand, const std::function<void(const std::string&)>& onOut)
{
    WatchedText outText(onOut);
    std::ostream out(&outText);
    std::ostringstream err;
    const int status = RunConverter(arguments, codePage, out, err, expand);
    ConverterOutcome o{status, outText.Text(), err.str(), ""};
    // Searching from size - 2 skips err's own trailing newline; for "a\n" followed by a last line,
    // the first newline is found and the last line starts right after it.
    const std::size_t lastLine = o.err.size() < 2 ? std::string::npos : o.err.rfind('\n', o.err.size() - 2);
    const std::size_t start = lastLine == std::string::npos ? 0 : lastLine + 1;
    const std::string summaryStart = InCodePage("変換 ", codePage);
    if (o.err.compare(start, summaryStart.size(), summaryStart) == 0) {
        // The cut falls at the last 、 in err; if there is none, rfind gives npos and the rest of
        // the line is kept.
        o.summary = o.err.substr(start, o.err.rfind(InCodePage("、", codePage)) - start);  // the time is its last part
        o.err.erase(start);
    }
    return o;
}

}  // namespace tavolin::test
