#pragma once
// Per-element pointer callbacks by event kind. It only takes the kinds it has
// entries for, so a drag on an element with click entries still reaches the
// scroll view above it.
#include <functional>
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class EventTrigger final : public Component, public PointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;
    struct Entry {
        PointerEventType eventID;
        std::vector<Callback> callbacks;
    };

    void AddEntry(PointerEventType type, Callback callback);
    // Replaces the callbacks of that kind.
    void ReplaceEntry(PointerEventType type, Callback callback);
    void ClearEntries() { _entries.clear(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    bool HasEntry(PointerEventType type) const;

    bool HandlesPointerEvent(PointerEventType type) const override { return HasEntry(type); }
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;

private:
    std::vector<Entry> _entries;
};

}  // namespace platform
