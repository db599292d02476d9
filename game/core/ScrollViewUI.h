#pragma once
// A scroll view of a template whose content can hang at the left and be sized.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class ScrollViewUI : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ScrollViewUI);

public:
    platform::RectTransform* GetScrollView() const { return _scrollView.get(); }
    platform::RectTransform* GetContent() const { return _content.get(); }
    platform::ScrollRect* GetScrollRect() const { return _scrollRect.get(); }
    // The content hangs at the left middle and grows to the right.
    void SetLeft();
    // A negative argument keeps the current width or height.
    void SetContentSize(float width, float height);

private:
    platform::Ref<platform::RectTransform> _scrollView;
    platform::Ref<platform::RectTransform> _content;
    platform::Ref<platform::ScrollRect> _scrollRect;
};
