// What the page's worker calls: the window's drop check and its run, one file at a time.
#include "conversion/ConvertFile.h"
#include "texts/Messages.h"
#include "ui/DropRule.h"
#include "ui/RunHandler.h"
#include "ui/web/WorkerOutlets.h"

#include <emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE int tavolin_takes_drop(const char* name)
{
    return tavolin::ui::IsWmaPath(name, tavolin::SystemCodePage()) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tavolin_not_wma_text() { return tavolin::kNotWmaNotice; }

// The File named name is the worker's current input; reports go to the page as they come.
EMSCRIPTEN_KEEPALIVE void tavolin_convert(const char* name)
{
    tavolin::ui::WorkerOutlets outlets;
    tavolin::ui::RunHandler([&] { tavolin::ConvertFile(tavolin::OpenRunFiles(name), outlets, tavolin::SystemCodePage()); },
                            tavolin::ui::ReportError);
}

}
