#pragma once
// The one loader of the game: every asset of the resource store and every
// image file read from storage goes through it by path. Two caches: the
// resident one (filled once at start-up, never emptied) and the scene one
// (emptied by UnLoad). A cached asset is answered inside the call; anything
// else loads asynchronously on the loader's own routines, which live as long
// as the loader and call back exactly once, none included.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SingletonBehaviour.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/asset/Texture.h"
#include "platform/asset/TextureLoader.h"
#include "platform/device/WorkerPool.h"
#include "platform/object/Ref.h"
#include "platform/object/Time.h"
#include "platform/routine/Routine.h"

class DungeonJsonData;

class CustomResourceSystem : public SingletonBehaviour<CustomResourceSystem> {
public:
    template <class T>
    using OnLoadComplete = std::function<void(std::shared_ptr<T>)>;
    template <class T>
    using OnInstantiateComplete = std::function<void(T*)>;
    using OnLoadCompleteTexture = std::function<void(std::shared_ptr<platform::Texture>)>;

    template <class T>
    std::shared_ptr<T> SyncLoad(const std::string& path);
    template <class T>
    std::shared_ptr<T> SystemLoad(const std::string& path);
    template <class T>
    void Load(const std::string& path, OnLoadComplete<T> onComplete);
    template <class T>
    platform::Routine FindLoad(std::string path, OnLoadComplete<T> onComplete);
    // Prefetch: ends one frame after the asset is in a cache (or the store
    // answered none).
    template <class T>
    platform::Routine FindLoad(std::string path);
    std::shared_ptr<platform::Texture> FindResourceTexture(const std::string& path) const;
    // A texture from an image file; the caller yields the routine. A file that is
    // missing, unreadable or no picture calls back with none and is not cached.
    platform::Routine LoadAsyncTexture(std::string path, OnLoadCompleteTexture onComplete);
    virtual void UnLoad();
    // Drops one path from the scene cache: a file written anew is read anew.
    void Forget(const std::string& path) { _resources.erase(path); }
    virtual platform::Routine PreLoad(const DungeonJsonData* dungeonData) = 0;

    // Loads the template, builds a copy (under the parent, when one is given)
    // and passes the component T on its root; none without a loader.
    template <class T>
    static void Instantiate(const std::string& path, OnInstantiateComplete<T> onComplete,
                            platform::GameObject* parent = nullptr);

    int RunningLoadCount() const { return static_cast<int>(_routines.size()); }

protected:
    void Update() override;
    // Runs a routine on the loader's own runner; its first step runs inside the call.
    void StartRoutine(platform::Routine routine);

private:
    template <class T>
    static std::shared_ptr<T> As(const std::shared_ptr<platform::Asset>& asset);
    template <class T>
    std::shared_ptr<T> Lookup(const std::string& path, bool& cached) const;
    // One step of a routine stack: nested routines run to their end before the
    // routine that yielded them goes on. False once the stack is empty.
    static bool Step(std::vector<platform::Routine>& stack);
    std::shared_ptr<platform::ResourceRequest> Request(const std::string& path);

    std::map<std::string, std::shared_ptr<platform::Asset>> _resources;
    std::map<std::string, std::shared_ptr<platform::Asset>> _systemResources;
    // Requests in flight by path, so concurrent loads of one path share a request.
    std::map<std::string, std::shared_ptr<platform::ResourceRequest>> _pending;
    std::vector<std::vector<platform::Routine>> _routines;
};

template <class T>
std::shared_ptr<T> CustomResourceSystem::As(const std::shared_ptr<platform::Asset>& asset) {
    return std::dynamic_pointer_cast<T>(asset);
}

template <class T>
std::shared_ptr<T> CustomResourceSystem::Lookup(const std::string& path, bool& cached) const {
    cached = true;
    if (auto it = _systemResources.find(path); it != _systemResources.end()) return As<T>(it->second);
    if (auto it = _resources.find(path); it != _resources.end()) return As<T>(it->second);
    cached = false;
    return nullptr;
}

template <class T>
std::shared_ptr<T> CustomResourceSystem::SyncLoad(const std::string& path) {
    bool cached = false;
    auto hit = Lookup<T>(path, cached);
    if (cached) return hit;
    auto asset = platform::Resources::Load(path);
    auto typed = As<T>(asset);
    if (asset) _resources.emplace(path, asset);
    return typed;
}

template <class T>
std::shared_ptr<T> CustomResourceSystem::SystemLoad(const std::string& path) {
    auto asset = platform::Resources::Load(path);
    if (asset) _systemResources.emplace(path, asset);
    return As<T>(asset);
}

template <class T>
void CustomResourceSystem::Load(const std::string& path, OnLoadComplete<T> onComplete) {
    StartRoutine(FindLoad<T>(path, std::move(onComplete)));
}

template <class T>
platform::Routine CustomResourceSystem::FindLoad(std::string path, OnLoadComplete<T> onComplete) {
    bool cached = false;
    if (auto hit = Lookup<T>(path, cached)) {
        if (onComplete) onComplete(hit);
        co_yield nullptr;
        co_return;
    }
    auto request = Request(path);
    while (!request->isDone()) co_yield nullptr;
    _pending.erase(path);
    auto asset = request->asset();
    std::shared_ptr<T> result = As<T>(asset);
    if (result) {
        if (auto it = _resources.find(path); it != _resources.end())
            result = As<T>(it->second);
        else
            _resources.emplace(path, asset);
    }
    if (onComplete) onComplete(result);
}

template <class T>
platform::Routine CustomResourceSystem::FindLoad(std::string path) {
    // Callers go on one frame after the asset arrived. A cached answer already
    // spends that frame in the nested routine; a loaded one arrives in the
    // frame the nested routine ends, so the frame is spent here.
    auto arrivedFrame = std::make_shared<long>(-1);
    OnLoadComplete<T> noteArrival = [arrivedFrame](std::shared_ptr<T>) {
        *arrivedFrame = platform::Time::FrameCount();
    };
    platform::Routine load = FindLoad<T>(std::move(path), std::move(noteArrival));
    co_yield std::move(load);
    if (*arrivedFrame == platform::Time::FrameCount()) co_yield nullptr;
}

template <class T>
void CustomResourceSystem::Instantiate(const std::string& path, OnInstantiateComplete<T> onComplete,
                                       platform::GameObject* parent) {
    platform::Ref<platform::GameObject> parentRef(parent);
    bool hasParent = parent != nullptr;
    // Without a loader nothing can arrive.
    if (Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    Instance()->template Load<platform::Template>(
        path, [onComplete = std::move(onComplete), parentRef, hasParent](std::shared_ptr<platform::Template> t) {
            // A parent that went away meanwhile gets no orphan copy.
            if (hasParent && !parentRef) {
                if (onComplete) onComplete(nullptr);
                return;
            }
            platform::GameObject* copy = t ? t->Instantiate(parentRef.get()) : nullptr;
            T* component = copy != nullptr ? copy->GetComponent<T>() : nullptr;
            if (onComplete) onComplete(component);
        });
}
