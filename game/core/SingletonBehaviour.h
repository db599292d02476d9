#pragma once
#include "game/core/CustomBehaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/World.h"

// The one component of a class that serves the whole game, found on first use.
// OnSingletonAwake runs exactly once for the instance, whichever comes first:
// the first Instance() by other code, or the component's own wake-up. A derived
// class that overrides Awake or OnDestroy must call these versions.
template <class T>
class SingletonBehaviour : public CustomBehaviour {
public:
    // The instance; when none is set, the loaded scenes are searched for an
    // active T, which becomes the instance and runs its OnSingletonAwake.
    static T* Instance() {
        if (!_sInstance) {
            if (T* found = platform::FindObjectOfType<T>()) {
                _sInstance = found;
                static_cast<SingletonBehaviour*>(found)->OnSingletonAwake();
            }
        }
        return _sInstance.get();
    }
    // Whether an instance is set and not destroyed; never searches.
    static bool Exists() { return static_cast<bool>(_sInstance); }

protected:
    void Awake() override {
        if (_sInstance) return;
        _sInstance = static_cast<T*>(this);
        OnSingletonAwake();
    }
    void OnDestroy() override {
        if (_sInstance) OnSingletonDestroy();
        _sInstance.Reset();
    }
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

private:
    static inline platform::Ref<T> _sInstance;
};
