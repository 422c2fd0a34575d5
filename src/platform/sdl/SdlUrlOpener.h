#pragma once

#include "bridges/UrlOpener.h"

namespace tilerise::sdl {

// Opens web addresses in the system browser through SDL. It is only ever handed addresses
// that UrlOpener has checked.
class SdlUrlOpener : public UrlOpener {
  public:
    SdlUrlOpener();
    ~SdlUrlOpener() override;
    SdlUrlOpener(const SdlUrlOpener&) = delete;
    SdlUrlOpener& operator=(const SdlUrlOpener&) = delete;

    void Open(const std::string& url) override;
};

}  // namespace tilerise::sdl
