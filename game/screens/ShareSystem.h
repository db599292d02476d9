#pragma once
// Posts the current screen to a social network: every share button calls
// Tweet, which takes its own screenshot at the end of the frame, writes it to
// the one screenshot file and hands it to the device's sharing service.
#include <string>

#include "game/core/SingletonBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class ShareSystem : public SingletonBehaviour<ShareSystem> {
    PLATFORM_REGISTRABLE(ShareSystem);

public:
    // The product's web page at the head of the share message.
    static constexpr const char* ProductPage = "https://halvenworks.example/quillmere/";
    // A file that will not go away or will not appear ends the share after this long.
    static constexpr float WaitLimitSeconds = 5.0f;

    // Starts one share and returns at once; ignored while a share runs.
    void Tweet();
    bool IsSharing() const { return _sharing; }

    static std::string imagePath();
    // The address, two line breaks and the two hashtag lines, CR LF each.
    static std::string ShareMessage();

    std::string text;
    std::string URL;

protected:
    void Start() override;

private:
    platform::Routine ShareRoutine();

    std::string _msg;
    bool _sharing = false;
};
