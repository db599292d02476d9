/*
 * Tracks live sprite masks in a static list and decides what their cover lets show. The
 * constructor adds a mask and the destructor removes it, so the list's raw pointers do not outlive
 * their objects. AllActive filters that list afresh on each call.
 */
#include "platform/render/SpriteMask.h"

#include <algorithm>

#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Resources.h"

namespace platform {

namespace {

std::vector<SpriteMask*>& Masks() {
    static std::vector<SpriteMask*> masks;
    return masks;
}

}  // namespace

SpriteMask::SpriteMask() {
    Masks().push_back(this);
}

SpriteMask::~SpriteMask() {
    auto& all = Masks();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<SpriteMask*> SpriteMask::AllActive() {
    std::vector<SpriteMask*> active;
    // Masks are listed from construction on, so one without an object or a sprite can turn up here
    // and is skipped.
    for (SpriteMask* m : Masks())
        if (m->gameObject() && m->sprite && m->IsActiveAndEnabled()) active.push_back(m);
    return active;
}

bool SpriteMask::Shows(SpriteMaskInteraction interaction, bool coveredByMask) {
    switch (interaction) {
        case SpriteMaskInteraction::None: return true;
        case SpriteMaskInteraction::VisibleInsideMask: return coveredByMask;
        case SpriteMaskInteraction::VisibleOutsideMask: return !coveredByMask;
    }
    // Reached only by a value outside the three enumerators, which then shows as if unmasked.
    return true;
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::SpriteMask, "SpriteMask") {
    using platform::SpriteMask;
    type.Base<platform::Renderer>().Property(
        "sprite",
        [](SpriteMask& m, const platform::Json& j) {
            if (!j.is_string()) return false;
            m.sprite = platform::Resources::Load<platform::Sprite>(j.get<std::string>());
            // A failed load leaves the sprite null, which also keeps the mask out of AllActive.
            return m.sprite != nullptr;
        },
        [](const platform::Json& j) { return j.is_string(); });
}
