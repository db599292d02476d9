#pragma once
// The desktop's opener: SDL hands the address to the system's opener as one
// argument, never through a shell.
#include "platform/device/UrlOpener.h"

namespace platform {

class SdlUrlOpener final : public UrlOpening {
public:
    bool Open(const std::string& url) override;
};

}  // namespace platform
