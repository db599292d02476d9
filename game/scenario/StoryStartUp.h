#pragma once
// What the prologue and the epilogue wait for before their story begins: the
// resident services of the start-up scene, then their particle layer with the
// world-tree background over it, and the template of the story lines.
#include <memory>

#include "game/screens/MainBGBridge.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class StoryStartUp {
public:
    // Frames until the start-up scene's services exist: a story scene started
    // first is left at once for the start-up scene, and has nothing to set up.
    static platform::Routine WaitForServices();

    // Builds the particle layer, then the background over it; frames until the
    // background stands, which then sits in `background`.
    template <class Particles>
    static platform::Routine Background(std::shared_ptr<platform::Ref<MainBGBridge>> background) {
        Particles::Instantiate([background](Particles*) {
            MainBGBridge::Instantiate([background](MainBGBridge* bg) { *background = bg; });
        });
        while (!*background) co_yield nullptr;
    }

    static std::shared_ptr<platform::Template> LineTemplate();
};
