#pragma once
#include <cstdint>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {

class GameObject;
class Transform;

// A part of a game object. The engine calls the lifecycle hooks:
//   Awake      when created (for a template copy: once the whole copy and its
//              references exist); also when created on an inactive object.
//   OnEnable   after Awake, and each time the component becomes effectively active
//              (enabled, on an object active in hierarchy).
//   Start      once, before the first Update, after the creating code returned;
//              a component created during the update phase starts next frame.
//   Update     once per frame while enabled on an active object, in update order.
//              A component that keeps the empty base Update leaves the frame's
//              walk after its first call, so an override never calls the base.
//   OnDestroy  when the removal takes place (end of frame, or a scene change).
// A component is constructed before it is attached: gameObject() is set from Awake on.
class Component : public Object {
public:
    Component() = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs a routine owned by this component: its first step runs inside this call;
    // then it advances once per frame after the updates. Timed waits count game time;
    // end-of-frame waits resume after drawing. It stops when this component is destroyed.
    void StartCoroutine(Routine routine);
    // Drops every routine this component started (their frames are destroyed).
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void OnDestroy() {}
    // Lower runs earlier; equal priorities run in creation order.
    virtual int UpdateOrder() const { return 0; }

private:
    friend class World;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    uint64_t _serial = 0;
    int _order = 0;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _isTransform = false;
    // Set by the base Update: nothing to call each frame.
    bool _updateless = false;
};

}  // namespace platform

// GameObject completes the templates declared above.
#include "platform/object/GameObject.h"
