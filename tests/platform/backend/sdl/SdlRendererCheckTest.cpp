// The load-time comparisons that let our pixel routines stand in for the
// software renderer: the check itself, and that each comparison passes with
// the renderer built against here (else the window quietly takes the slow
// paths, with the same pictures).
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlRendererCheck.h"
#include "platform/backend/sdl/SdlSoftBlit.h"
#include "platform/backend/sdl/SdlSoftFill.h"

namespace platform {
namespace {

TEST(SdlRendererCheck, TellsAPixelDrawnOnOneSideOnly) {
    SdlRendererCheck check(16, 5);
    ASSERT_TRUE(check.Ready());
    EXPECT_TRUE(check.Same());
    const SDL_Rect dot{7, 9, 1, 1};
    SDL_SetRenderDrawColor(check.Renderer(), 200, 10, 30, 255);
    SDL_RenderFillRect(check.Renderer(), &dot);
    SDL_RenderFlush(check.Renderer());
    EXPECT_FALSE(check.Same());
    const SdlFillTarget& target = check.Target();
    target.pixels[9 * target.pitch + 7] = target.Pack(200, 10, 30, 255);
    EXPECT_TRUE(check.Same());
}

TEST(SdlRendererCheck, OurRoutinesMatchThisRenderer) {
    EXPECT_TRUE(SdlFillBlendMatchesRenderer());
    EXPECT_TRUE(SdlBlitMatchesRenderer());
    EXPECT_TRUE(SdlStretchMatchesRenderer());
    EXPECT_TRUE(SdlFillImageMatchesRenderer());
}

}  // namespace
}  // namespace platform
