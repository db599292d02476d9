/*
 * Turns a count of open requests into a shown or hidden element. IncView, DecView and
 * ResetViewCount change only the count, and CheckView then writes visibility and game lock from
 * it. Awake hides whichever elements are assigned before it publishes the instance.
 */
#include "game/core/InfomationBridge.h"

#include "game/core/DialogManager.h"
#include "platform/object/GameObject.h"

void InfomationStatusBridge::Initialize() { gameObject()->SetActive(false); }

void InfomationStatusBridge::IncView() {
    ++_viewCount;
    CheckView();
}

void InfomationStatusBridge::DecView() {
    // A hide without a matching show stays at 0, so the next IncView still reaches 1 and shows the
    // element.
    _viewCount = _viewCount > 0 ? _viewCount - 1 : 0;
    CheckView();
}

void InfomationStatusBridge::ResetViewCount() {
    _viewCount = 0;
    CheckView();
}

void InfomationStatusBridge::CheckView() {
    const bool shown = _viewCount > 0;
    DialogManager::SetGameLock(shown);
    gameObject()->SetActive(shown);
}

void InfomationBridge::Awake() {
    for (InfomationStatusBridge* status : {_nowloading.get(), _connecting.get(), _downloading.get()})
        if (status) status->Initialize();
    _instance = this;
}

PLATFORM_REGISTER_COMPONENT(InfomationStatusBridge, "InfomationStatusBridge") {}

PLATFORM_REGISTER_COMPONENT(InfomationBridge, "InfomationBridge") {
    type.Field("_nowloading", &InfomationBridge::_nowloading)
        .Field("_connecting", &InfomationBridge::_connecting)
        .Field("_downloading", &InfomationBridge::_downloading);
}
