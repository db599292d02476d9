#pragma once
// Downloads the enciphered master-data file into "master.json" of the
// documents folder and shows the progress.
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/online/wire/DownloadApi.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/ui/immediate/Gui.h"

class RsDownloadTestMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(RsDownloadTestMain);

public:
    static constexpr const char* RemoteFile = "masterEnc2020.json";
    static constexpr const char* LocalFile = "master.json";

    // The progress in its general text form ("0", "0.5", "1").
    static std::string ProgressText(float progress);
    float Progress() const { return _dl.Progress; }

    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

private:
    DownloadApi _dl;
};
