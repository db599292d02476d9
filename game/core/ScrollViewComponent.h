#pragma once
// A vertical scroll view assembled from four layout elements: the body gets
// the scroll area, the viewport a mask that does not draw, the content moves.
#include <memory>
#include <string>

#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

class ScrollViewComponent {
public:
    ScrollViewComponent(platform::RectTransform* body, platform::RectTransform* viewport,
                        platform::RectTransform* content, platform::Scrollbar* scroll);
    // The view over prefix + "ScrollSet" and its Viewport, Content and Scrollbar, as screens lay it out.
    static std::unique_ptr<ScrollViewComponent> FromScrollSet(platform::GameObject* ui, const std::string& prefix);

    // Sets the content height (the width stays) and scrolls to the top.
    void SetContentHeight(float height);
    // Destroys every row of the content at the end of the frame.
    void ClearContent();
    // 1 is the top, 0 the bottom.
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    platform::ScrollRect* GetScrollRect() const { return _scrollRect.get(); }

    platform::Ref<platform::RectTransform> Viewport;
    platform::Ref<platform::RectTransform> Content;

private:
    platform::Ref<platform::RectTransform> _body;
    platform::Ref<platform::Scrollbar> _scrollbar;
    platform::Ref<platform::ScrollRect> _scrollRect;
};
