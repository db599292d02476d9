/*
 * Drives three busy bars from request counts. The static View calls look up the one overlay and
 * move a bar's count up or down by one, and CheckView then derives the bar's visibility and the
 * game lock from the new count. Downloading and now loading displace each other, while connecting
 * runs beside either. Update steps the pictures of the visible bars. Until Awake has set up the
 * bars and published the instance, the View calls do nothing.
 */
#include "game/core/InfomationUIBridge.h"

#include <cstdio>

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "platform/object/Time.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(InfomationUIBridge, "InfomationUIBridge") {
    type.Base<CustomUIBridge>();
}

namespace {

// Parts that were not found are skipped here, so callers can pass references without testing them.
void SetShown(const platform::Ref<platform::RectTransform>& rect, bool shown) {
    if (rect) rect->gameObject()->SetActive(shown);
}

bool IsShown(const platform::Ref<platform::RectTransform>& rect) {
    return rect && rect->gameObject()->ActiveSelf();
}

}  // namespace

bool InfomationUIBridge::AnimationBar::IsVisible() const {
    return IsShown(Body);
}

void InfomationUIBridge::AnimationBar::CheckView() {
    if (View > 0) {
        DialogManager::SetGameLock(true);
        SetShown(Body, true);
        // Each further request also restarts the animation from its first picture, not just the
        // one that opens the bar.
        Reset();
    } else {
        DialogManager::SetGameLock(false);
        SetShown(Body, false);
        // A hide can arrive after ForceUnView has already cleared the count, taking it from 0 to
        // -1. Putting it back to 0 keeps the next request from being swallowed.
        if (View < 0) View = 0;
    }
}

// Leaves the game lock alone: the Inc methods call this right after CheckView has set the lock for
// the other bar, and ResetViewCount clears the lock itself.
void InfomationUIBridge::AnimationBar::ForceUnView() {
    View = 0;
    SetShown(Body, false);
}

void InfomationUIBridge::AnimationBar::IncFrame() {
    if (!IsVisible()) return;
    // Steps through 0 to Max - 1 and wraps: with Max 3 the pictures run 0, 1, 2, 0. A hidden bar
    // keeps its position.
    Current = Current + 1 >= Max ? 0 : Current + 1;
    for (const auto& frame : Anim)
        if (IsShown(frame)) SetShown(frame, false);
    if (Current >= 0 && Current < static_cast<int>(Anim.size())) SetShown(Anim[Current], true);
}

void InfomationUIBridge::AnimationBar::Reset() {
    Current = 0;
    for (const auto& frame : Anim)
        if (IsShown(frame)) SetShown(frame, false);
    if (!Anim.empty()) SetShown(Anim[0], true);
}

void InfomationUIBridge::Instantiate(OnComplete onComplete) {
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    auto prefab = loader ? loader->SyncLoad<platform::Template>(PrefabPath) : nullptr;
    platform::GameObject* copy = platform::Instantiate(prefab);
    InfomationUIBridge* bridge = copy ? copy->GetComponent<InfomationUIBridge>() : nullptr;
    if (onComplete) onComplete(bridge);
}

void InfomationUIBridge::SetupBar(AnimationBar& bar, const char* body, int max, const char* frameFormat) {
    bar.Body = platform::UILayout::FindRect(UI(), body);
    bar.Max = max;
    for (int i = 1; i <= max; ++i) {
        char path[64];
        // The picture numbers in the paths start at 1, so Anim[0] is "01" or "1Text" depending on
        // the format. Each number gets an entry, which keeps the index at number minus one.
        std::snprintf(path, sizeof path, frameFormat, i);
        bar.Anim.emplace_back(platform::UILayout::FindRect(UI(), path));
    }
    SetShown(bar.Body, false);
}

void InfomationUIBridge::Awake() {
    Setup();
    if (auto* back = platform::UILayout::FindObject(UI(), "SafeArea/BackBG50")) back->SetActive(false);
    SetupBar(_downloadUI, "SafeArea/DownloadingUI", 12, "SafeArea/DownloadingUI/anim/%02d");
    SetupBar(_nowloadingUI, "SafeArea/NowLoadingUI", 12, "SafeArea/NowLoadingUI/anim/%02d");
    SetupBar(_connectingUI, "SafeArea/ConnectingUI", 3, "SafeArea/ConnectingUI/%dText");
    _instance = this;
}

void InfomationUIBridge::Update() {
    _animFrame += platform::Time::DeltaTime();
    if (_animFrame > 0.1f) {
        _downloadUI.IncFrame();
        _nowloadingUI.IncFrame();
        _connectingUI.IncFrame();
        // The remainder is dropped, so a long frame moves the bars by one picture at most. With
        // frames of 0.04 s the sum reaches 0.12 on the third, the bars step, and counting restarts
        // at 0.
        _animFrame = 0.0f;
    }
}

void InfomationUIBridge::IncViewConnecting() {
    if (_viewLock) return;
    ++_connectingUI.View;
    _connectingUI.CheckView();
}

void InfomationUIBridge::IncViewDownloading() {
    if (_viewLock) return;
    ++_downloadUI.View;
    _downloadUI.CheckView();
    // Download takes over from now loading and discards its whole count, however many requests
    // were open.
    if (_downloadUI.View > 0) _nowloadingUI.ForceUnView();
}

void InfomationUIBridge::IncViewNowloading() {
    // While the download bar is visible, a now-loading request is not counted at all.
    if (_viewLock || _downloadUI.IsVisible()) return;
    ++_nowloadingUI.View;
    _nowloadingUI.CheckView();
    if (_nowloadingUI.View > 0) _downloadUI.ForceUnView();
}

void InfomationUIBridge::DecViewConnecting() {
    --_connectingUI.View;
    _connectingUI.CheckView();
}

void InfomationUIBridge::DecViewDownloading() {
    --_downloadUI.View;
    _downloadUI.CheckView();
}

void InfomationUIBridge::DecViewNowloading() {
    --_nowloadingUI.View;
    _nowloadingUI.CheckView();
}

// Before start-up has made the overlay there is nothing to show or count.
void InfomationUIBridge::ViewDownloading(bool view) {
    if (InfomationUIBridge* self = _instance.get())
        view ? self->IncViewDownloading() : self->DecViewDownloading();
}

void InfomationUIBridge::ViewNowloading(bool view) {
    if (InfomationUIBridge* self = _instance.get())
        view ? self->IncViewNowloading() : self->DecViewNowloading();
}

void InfomationUIBridge::ViewConnecting(bool view) {
    if (InfomationUIBridge* self = _instance.get())
        view ? self->IncViewConnecting() : self->DecViewConnecting();
}

void InfomationUIBridge::ResetViewCount() {
    if (InfomationUIBridge* self = _instance.get()) {
        self->_connectingUI.ForceUnView();
        self->_nowloadingUI.ForceUnView();
        self->_downloadUI.ForceUnView();
    }
    DialogManager::SetGameLock(false);
}
