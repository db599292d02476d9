#pragma once
// The resident overlay that tells the player the game is busy: three animated
// bars (downloading, now loading, connecting), each shown while its request
// count is above zero. Showing or hiding a bar also writes the game lock, so
// the lock follows whichever bar changed last. All operations are static and
// act on the one overlay, which start-up creates once.
#include <functional>
#include <vector>

#include "game/core/CustomUIBridge.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

class InfomationUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(InfomationUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/InfomationUI";

    class AnimationBar {
    public:
        platform::Ref<platform::RectTransform> Body;
        std::vector<platform::Ref<platform::RectTransform>> Anim;
        int Current = 0;
        int Max = 0;
        int View = 0;

        bool IsVisible() const;
        void CheckView();
        void ForceUnView();
        void IncFrame();
        void Reset();
    };

    using OnComplete = std::function<void(InfomationUIBridge*)>;

    // Builds the overlay at once and hands it over before returning (none when
    // the template is missing).
    static void Instantiate(OnComplete onComplete);

    static void ViewDownloading(bool view);
    static void ViewNowloading(bool view);
    static void ViewConnecting(bool view);
    // Hides every bar and clears the game lock.
    static void ResetViewCount();

    // While set, requests to show a bar are ignored (hiding still counts down).
    static bool ViewLock() { return _viewLock; }
    static void SetViewLock(bool locked) { _viewLock = locked; }

    static InfomationUIBridge* Current() { return _instance.get(); }
    const AnimationBar& DownloadBar() const { return _downloadUI; }
    const AnimationBar& NowloadingBar() const { return _nowloadingUI; }
    const AnimationBar& ConnectingBar() const { return _connectingUI; }

protected:
    void Awake() override;
    void Update() override;

private:
    void IncViewDownloading();
    void DecViewDownloading();
    void IncViewNowloading();
    void DecViewNowloading();
    void IncViewConnecting();
    void DecViewConnecting();
    void SetupBar(AnimationBar& bar, const char* body, int max, const char* frameFormat);

    AnimationBar _downloadUI;
    AnimationBar _nowloadingUI;
    AnimationBar _connectingUI;
    float _animFrame = 0.0f;

    static inline platform::Ref<InfomationUIBridge> _instance;
    static inline bool _viewLock = false;
};
