/*
 * Keeps callbacks grouped by event kind, one entry per kind, and runs the matching group when an
 * event arrives.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/asset/ComponentRegistry.h"

namespace platform {

// Joins the entry of that kind if there is one, so callbacks run in the order they were added.
void EventTrigger::AddEntry(PointerEventType type, Callback callback) {
    for (auto& e : _entries)
        if (e.eventID == type) {
            e.callbacks.push_back(std::move(callback));
            return;
        }
    _entries.push_back(Entry{type, {std::move(callback)}});
}

void EventTrigger::ReplaceEntry(PointerEventType type, Callback callback) {
    for (auto& e : _entries)
        if (e.eventID == type) {
            e.callbacks = {std::move(callback)};
            return;
        }
    AddEntry(type, std::move(callback));
}

bool EventTrigger::HasEntry(PointerEventType type) const {
    for (const auto& e : _entries)
        if (e.eventID == type && !e.callbacks.empty()) return true;
    return false;
}

void EventTrigger::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    // Copied before any runs, so a callback may add, replace or clear entries without disturbing
    // this loop.
    std::vector<Callback> calls;
    for (const auto& e : _entries)
        if (e.eventID == type) calls.insert(calls.end(), e.callbacks.begin(), e.callbacks.end());
    for (auto& c : calls)
        if (c) c(data);
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::EventTrigger, "EventTrigger") {}
