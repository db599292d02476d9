#pragma once
// Every change of scene goes through here: fade out, optionally show the
// loading indicator, load, wait until the new scene grants the fade-in, fade
// in. One request is pending at a time; a request not above the pending one's
// priority is refused unless it is Force.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/core/SingletonBehaviour.h"
#include "game/core/StateMachine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class SequenceManager : public SingletonBehaviour<SequenceManager> {
    PLATFORM_REGISTRABLE(SequenceManager);

public:
    enum class Priority : int { None = 0, Normal = 1, Error = 2, Emergency = 3, Force = 4 };
    enum class State : int { FadeIn = 0, Wait = 1, FadeOut = 2, NoTask = 3 };
    CLASS_ENUM_NAMES(State, FadeIn, Wait, FadeOut, NoTask)

    // The one request record, reused for every request.
    class Next {
    public:
        std::string SceneName;
        bool ViewLoading = false;
        bool FadeIn = false;
        SequenceManager::Priority Priority = SequenceManager::Priority::None;
        std::any Parameter;
        bool PermissionFadeIn = false;
    };

    // True when accepted. Refused (false, nothing changed) by priority, and
    // refused loudly, with an error in the log, for a scene that does not
    // exist, so no fade ever covers the screen for a load that cannot happen.
    bool NextScene(std::string_view sceneName, bool viewLoading, Priority priority, std::any parameter = {});
    // Loads at once without a fade-out; false only for a scene that does not exist.
    bool NextSceneNoFade(std::string_view sceneName, bool fadeIn);
    // The parameter of the last accepted NextScene; empty after NextSceneNoFade.
    const std::any& GetParameter() const { return _nextScene.Parameter; }

    void PermissionFadeInSingle() { _nextScene.PermissionFadeIn = true; }
    // Grants the fade-in, then waits for it to end.
    platform::Routine PermissionFadeIn();
    // Ends as soon as no fade runs; costs no frame when none does.
    platform::Routine WaitFade();

    // Told of every NextScene request before it is judged, so screens that
    // keep state across scenes (the menu bar) can react without the sequencer
    // knowing them.
    using SceneRequestListener = std::function<void(std::string_view sceneName)>;
    static void AddSceneRequestListener(SceneRequestListener listener) {
        SceneRequestListeners().push_back(std::move(listener));
    }

    // Told each time a scene has been loaded, so switches that a screen holds
    // while it is open (and that its scene took away with it) start fresh.
    using SceneLoadListener = std::function<void()>;
    static void AddSceneLoadListener(SceneLoadListener listener) {
        SceneLoadListeners().push_back(std::move(listener));
    }

    bool IsFade() const { return _isFade; }
    const Next& Request() const { return _nextScene; }
    State CurrentState() const { return _stateMachine.Current(); }

protected:
    void OnSingletonAwake() override;
    void Update() override;

private:
    platform::Routine NoTask();
    platform::Routine FadeOut();
    platform::Routine FadeIn();
    ROUTINE_METHODS(SequenceManager, NoTask, FadeOut, FadeIn)

    void OnFadeOut();
    void OnFadeIn();
    static bool CheckSceneExists(std::string_view sceneName);
    static std::vector<SceneRequestListener>& SceneRequestListeners() {
        static std::vector<SceneRequestListener> listeners;
        return listeners;
    }
    static std::vector<SceneLoadListener>& SceneLoadListeners() {
        static std::vector<SceneLoadListener> listeners;
        return listeners;
    }

    StateMachine<State> _stateMachine{State::NoTask};
    bool _isFade = false;
    Next _nextScene;
};
