#pragma once
// Development scenes that try the photo parts on their own: the bare photo
// scene, the filter panel and the photo-setting list side by side, the list
// filled with made-up copies of every skill piece, and the filter panel fed
// with a picked picture.
#include <memory>
#include <optional>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class PhotoFilterBridge;
class PhotoSettingBridge;

class PhotoTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PhotoTestMain);

protected:
    void Start() override;
};

class GalleryTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(GalleryTestMain);

public:
    PhotoFilterBridge* FilterPanel() const;
    PhotoSettingBridge* SettingPanel() const;

protected:
    void Start() override;

private:
    platform::Ref<PhotoFilterBridge> _photoFilterBridge;
    platform::Ref<PhotoSettingBridge> _photoSettingBridge;
};

class PhotoSettingTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(PhotoSettingTestMain);

public:
    int Added() const { return _added; }
    bool IsFilled() const { return _filled; }

protected:
    void Start() override { StartCoroutine(Fill()); }

private:
    platform::Routine Fill();

    platform::Ref<PhotoSettingBridge> _photoSettingBridge;  // set in the scene
    int _added = 0;
    bool _filled = false;
};

class FilterTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(FilterTestMain);

public:
    // A picked picture, read from its file path as it stands.
    void OnLoad(std::optional<std::string> path);
    int Loaded() const { return _loaded; }

protected:
    void Awake() override;

private:
    platform::Routine LoadPicture(std::string path);

    platform::Ref<PhotoFilterBridge> _photoFilterBridge;  // set in the scene
    int _loaded = 0;
};
