#pragma once
// A list of listeners, called in the order added. Listeners added or removed
// while it is being invoked take effect from the next invocation.
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) _listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }
    void Invoke(Args... args) const {
        auto snapshot = _listeners;
        for (auto& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace platform
