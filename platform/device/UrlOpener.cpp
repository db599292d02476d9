/*
 * Keeps one process-wide opener in a function-local static and creates a recording one when it is
 * first needed, so Open has a target even before Install is called.
 */
#include "platform/device/UrlOpener.h"

namespace platform {

std::shared_ptr<UrlOpening>& UrlOpener::Installed() {
    static std::shared_ptr<UrlOpening> opener;
    return opener;
}

const std::shared_ptr<UrlOpening>& UrlOpener::Current() {
    auto& opener = Installed();
    if (!opener) opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}

void UrlOpener::Install(std::shared_ptr<UrlOpening> opener) {
    Installed() = std::move(opener);
}

RecordingUrlOpener* UrlOpener::Recording() {
    return dynamic_cast<RecordingUrlOpener*>(Current().get());
}

}  // namespace platform
