/*
 * Runs a scene change as a chain of states around one request record. NextScene fills the record
 * and enters FadeOut; OnFadeOut loads the scene and picks Wait, FadeIn or an immediate finish.
 * Wait polls the permission flag that the new scene sets, and OnFadeIn closes the request so that
 * ordinary requests are accepted again. NextSceneNoFade joins the chain at OnFadeOut.
 */
#include "game/core/SequenceManager.h"

#include "game/core/InfomationUIBridge.h"
#include "game/core/SceneDef.h"
#include "game/core/SceneSystem.h"
#include "game/core/SoundManager.h"
#include "platform/object/Log.h"
#include "platform/object/SceneManager.h"

PLATFORM_REGISTER_COMPONENT(SequenceManager, "SequenceManager") {}

void SequenceManager::OnSingletonAwake() {
    SingletonBehaviour<SequenceManager>::OnSingletonAwake();
    _stateMachine.RegisterCoroutineThis(*this);
    _stateMachine.RegisterUpdate(State::Wait, [this] {
        if (_nextScene.PermissionFadeIn) _stateMachine.Next(State::FadeIn);
    });
    if (SceneSystem* scenes = SceneSystem::Instance())
        scenes->SetColor(platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void SequenceManager::Update() {
    _stateMachine.Update();
}

bool SequenceManager::CheckSceneExists(std::string_view sceneName) {
    if (platform::SceneManager::SceneExists(sceneName)) return true;
    platform::Log::Error("SequenceManager: refused a change to \"" + std::string(sceneName) +
                         "\": no such scene");
    return false;
}

bool SequenceManager::NextScene(std::string_view sceneName, bool viewLoading, Priority priority,
                                std::any parameter) {
    for (const SceneRequestListener& listener : SceneRequestListeners()) listener(sceneName);
    // A pending Normal (1) refuses another Normal, since 1 >= 1, but gives way to Error (2). When
    // idle the record holds None (0), so Normal passes. Force skips the test, even against a
    // pending Force.
    if (priority != Priority::Force && _nextScene.Priority >= priority) return false;
    if (!CheckSceneExists(sceneName)) return false;
    _nextScene.SceneName = std::string(sceneName);
    _nextScene.ViewLoading = viewLoading;
    _nextScene.FadeIn = true;
    _nextScene.Priority = priority;
    _nextScene.Parameter = std::move(parameter);
    // A permission granted for the replaced request must not carry over, or the screen would be
    // uncovered without the new scene's consent.
    _nextScene.PermissionFadeIn = false;
    _stateMachine.Next(State::FadeOut);
    return true;
}

bool SequenceManager::NextSceneNoFade(std::string_view sceneName, bool fadeIn) {
    if (!CheckSceneExists(sceneName)) return false;
    _nextScene.SceneName = std::string(sceneName);
    _nextScene.ViewLoading = true;
    _nextScene.FadeIn = fadeIn;
    _nextScene.Priority = Priority::Normal;
    _nextScene.Parameter.reset();
    _nextScene.PermissionFadeIn = false;
    OnFadeOut();
    return true;
}

platform::Routine SequenceManager::PermissionFadeIn() {
    PermissionFadeInSingle();
    co_yield WaitFade();
}

platform::Routine SequenceManager::WaitFade() {
    while (_isFade) co_yield nullptr;
}

platform::Routine SequenceManager::NoTask() {
    co_return;
}

platform::Routine SequenceManager::FadeOut() {
    // Stays set through the load and the wait until OnFadeIn, so WaitFade spans the whole change
    // and not just one animation.
    _isFade = true;
    if (SceneSystem* scenes = SceneSystem::Instance()) co_yield scenes->FadeOut(0.5f, nullptr);
    if (_nextScene.ViewLoading) InfomationUIBridge::ViewNowloading(true);
    // Gives up a frame between switching the indicator on and starting the load.
    co_yield nullptr;
    OnFadeOut();
}

void SequenceManager::OnFadeOut() {
    if (!platform::SceneManager::LoadScene(_nextScene.SceneName)) {
        // The scene vanished after the request was accepted: uncover the
        // screen rather than leave it white for ever.
        _nextScene.FadeIn = true;
        _nextScene.PermissionFadeIn = true;
    }
    // A scene left while its set-up had sound effects locked must not keep them silent.
    if (SoundManager* sound = SoundManager::Instance()) sound->UnlockSe();
    for (const SceneLoadListener& listener : SceneLoadListeners()) listener();
    if (_nextScene.FadeIn) {
        // Permission may already be there, as after a failed load; Wait is then skipped.
        _stateMachine.Next(_nextScene.PermissionFadeIn ? State::FadeIn : State::Wait);
    } else {
        OnFadeIn();
    }
}

platform::Routine SequenceManager::FadeIn() {
    _isFade = true;
    InfomationUIBridge::ViewNowloading(false);
    if (SceneSystem* scenes = SceneSystem::Instance()) {
        co_yield scenes->FadeIn(0.5f, [this] { OnFadeIn(); });
    } else {
        // With no scene system there is no callback to finish the request; without this call
        // _isFade would stay set and WaitFade would not end.
        OnFadeIn();
    }
}

void SequenceManager::OnFadeIn() {
    // Parameter is deliberately not cleared here: GetParameter must still answer after the
    // fade-in.
    _nextScene.Priority = Priority::None;
    _nextScene.SceneName.clear();
    _nextScene.PermissionFadeIn = false;
    _isFade = false;
}
