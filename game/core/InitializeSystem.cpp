/*
 * Prepares paths, texts and screen metrics in Awake and builds the busy overlay in Start, so the
 * metrics are already stored when the overlay is created. ComputeMetrics does the arithmetic
 * without touching the device or the statics, and SetupScreen applies its result to both.
 */
#include "game/core/InitializeSystem.h"

#include <algorithm>

#include "game/core/InfomationUIBridge.h"
#include "game/data/FileUtil.h"
#include "game/data/MessageTextSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/device/Screen.h"
#include "platform/object/LaunchHook.h"
#include "platform/object/Log.h"

PLATFORM_REGISTER_COMPONENT(InitializeSystem, "InitializeSystem") {}
PLATFORM_LAUNCH_HOOK(InitializeSystem::OnRuntimeMethodLoad);

void InitializeSystem::OnRuntimeMethodLoad() { platform::Log::SetEnabled(false); }

void InitializeSystem::Awake() {
    Norvik::FileUtil::SetUserDocumentsPath(Norvik::FileUtil::PersistentDataPath());
    MessageTextSystem::Initialize();
    SetupScreen();
}

void InitializeSystem::Start() {
    // The overlay lives as long as this object, which outlives every scene.
    platform::Ref<platform::GameObject> self(gameObject());
    InfomationUIBridge::Instantiate([self](InfomationUIBridge* overlay) {
        // The overlay becomes a child of this object; the reference is tested again in case the
        // object is gone when the callback runs.
        if (overlay && self) overlay->gameObject()->SetParent(self.get());
    });
}

InitializeSystem::ScreenMetrics InitializeSystem::ComputeMetrics(int screenWidth, int screenHeight) {
    ScreenMetrics m;
    // A screen that reports no size keeps the reference layout.
    if (screenWidth <= 0 || screenHeight <= 0) return m;
    float w = static_cast<float>(screenWidth);
    float h = static_cast<float>(screenHeight);
    float reference = 720.0f;
    // From a width-to-height ratio of 0.74 the wider reference applies: 1536 x 2048 gives 0.75, so
    // 960 is used instead of 720.
    if (w / h >= 0.74f) {
        m.Tablet = true;
        reference = 960.0f;
    }
    // Capped at 1, so a screen narrower than the reference is never enlarged. For 1440 x 2880 the
    // factor is 0.5, which gives 720 x 1440.
    float f = std::min(reference / w, 1.0f);
    float height = static_cast<float>(static_cast<int>(f * h));
    float width = static_cast<float>(static_cast<int>(f * w));
    m.HeightRaw = height;
    if (height >= 1280.0f) {
        // Equals 1 when the width was reduced to the reference, and less for a narrower screen:
        // 540 wide against 720 gives 0.75.
        m.Scale = width / reference;
    } else {
        // A short screen keeps the full layout height and widens the layout instead.
        m.Tablet = true;
        float stretch = 1280.0f / height;
        width = static_cast<float>(static_cast<int>(stretch * width));
        m.Scale = 1.0f;
    }
    m.Width = width;
    m.Height = height;
    return m;
}

void InitializeSystem::SetupScreen() {
    ScreenMetrics m = ComputeMetrics(platform::Screen::Width(), platform::Screen::Height());
    Scale = m.Scale;
    Width = m.Width;
    Height = m.Height;
    HeightRaw = m.HeightRaw;
    Tablet = m.Tablet;
    platform::Screen::SetResolution(static_cast<int>(m.Width), static_cast<int>(m.Height), true, 60);
    platform::Screen::SetAutorotateToLandscape(false);
}
