#include "game/core/CustomResourceSystem.h"

#include <system_error>

std::shared_ptr<platform::ResourceRequest> CustomResourceSystem::Request(const std::string& path) {
    if (auto it = _pending.find(path); it != _pending.end()) return it->second;
    auto request = platform::Resources::LoadAsync(path);
    _pending.emplace(path, request);
    return request;
}

std::shared_ptr<platform::Texture> CustomResourceSystem::FindResourceTexture(const std::string& path) const {
    auto it = _resources.find(path);
    return it != _resources.end() ? As<platform::Texture>(it->second) : nullptr;
}

platform::Routine CustomResourceSystem::LoadAsyncTexture(std::string path, OnLoadCompleteTexture onComplete) {
    if (auto it = _resources.find(path); it != _resources.end()) {
        if (onComplete) onComplete(As<platform::Texture>(it->second));
        co_return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    // Read and decoded off the main thread: a photo is outside input, and a
    // slow one must not hold the frames.
    auto record = platform::ReadImageFile(path);
    while (!record->IsDone()) co_yield nullptr;
    auto texture = std::make_shared<platform::Texture>(path, 2, 2, platform::Color::White());
    // A failed read or a file that is no picture ends the wait with none, uncached.
    if (!record->image || !platform::SetImageIntoTexture(*texture, *record->image)) {
        if (onComplete) onComplete(nullptr);
        co_return;
    }
    if (auto it = _resources.find(path); it != _resources.end()) {
        if (onComplete) onComplete(As<platform::Texture>(it->second));
    } else {
        _resources.emplace(path, texture);
        if (onComplete) onComplete(texture);
    }
}

void CustomResourceSystem::UnLoad() { _resources.clear(); }

bool CustomResourceSystem::Step(std::vector<platform::Routine>& stack) {
    while (!stack.empty()) {
        platform::Routine& top = stack.back();
        if (!top.MoveNext()) {
            stack.pop_back();
            continue;  // the routine that yielded it goes on in this same step
        }
        if (auto* nested = std::get_if<std::shared_ptr<platform::Routine>>(&top.Current())) {
            platform::Routine inner = std::move(**nested);
            stack.push_back(std::move(inner));
            continue;
        }
        return true;
    }
    return false;
}

void CustomResourceSystem::StartRoutine(platform::Routine routine) {
    std::vector<platform::Routine> stack;
    stack.push_back(std::move(routine));
    // The first step runs inside the call, so cached assets arrive before Load returns.
    if (Step(stack)) _routines.push_back(std::move(stack));
}

void CustomResourceSystem::Update() {
    // Routines started during this pass begin stepping next frame.
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        auto stack = std::move(_routines[i]);
        bool alive = Step(stack);
        _routines[i] = std::move(stack);
        if (!alive) _routines[i].clear();
    }
    std::erase_if(_routines, [](const std::vector<platform::Routine>& s) { return s.empty(); });
}
