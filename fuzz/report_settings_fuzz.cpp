// The report settings file: any bytes give settings whose endpoint, when there is one, is an
// https address the report path can be added to.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridges/Reports/ReportSettings.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEchoToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tilerise::ReportSettings settings = tilerise::ReportSettings::FromText(
        text, "report_settings.json", [](const char*) -> const char* { return nullptr; });
    if (!settings.url.empty() && (!tilerise::ReportSettings::IsEndpointAddress(settings.url) ||
                                  settings.url.back() == '/')) {
        std::abort();
    }
    return 0;
}
