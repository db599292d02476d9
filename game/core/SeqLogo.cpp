/*
 * Shows the logo scene briefly and moves on to login. Awake preloads the title templates, lifts
 * the view lock that SeqInit set and starts the title music; Update then drives the MainUpdate
 * routine.
 */
#include "game/core/SeqLogo.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(SeqLogo, "SeqLogo") {}

void SeqLogo::Awake() {
    // Kept in the loader's cache for the title screens.
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        for (const char* path : {"Prefab/UI/TitleSnowUI", "Prefab/UI/StartUI", "Prefab/UI/MainBG",
                                 "Prefab/UI/TitleLogoParticle"})
            loader->SyncLoad<platform::Template>(path);
    }
    SoundManager* sound = SoundManager::Instance();
    // Has to come before PlayTitle, or it would silence the title music too.
    if (sound) sound->StopAll();
    InfomationUIBridge::SetViewLock(false);
    if (sound) sound->PlayTitle();
    InfomationUIBridge::ResetViewCount();
    _coroutine.Start(MainUpdate());
}

void SeqLogo::Update() {
    _coroutine.Update();
}

platform::Routine SeqLogo::MainUpdate() {
    co_yield platform::WaitForSeconds{0.1f};
    while (SequenceManager::Instance() && SequenceManager::Instance()->IsFade()) co_yield nullptr;
    for (;;) {
        // Counting starts only after the fade, so the logo stays uncovered for over 0.6 s unless
        // clicked: with frames of 0.25 s the third one, at 0.75, moves on.
        _time += platform::Time::DeltaTime();
        if (platform::Input::GetMouseButtonDown(0) || _time > 0.6f) {
            if (SequenceManager* sequencer = SequenceManager::Instance())
                sequencer->NextScene(SceneDef::Login, false, SequenceManager::Priority::Normal);
            // Ends the routine, so the request is made once, unlike the repeated one in SeqInit.
            co_return;
        }
        co_yield nullptr;
    }
}
