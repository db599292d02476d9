#pragma once
// Hands a text, a link and a picture file to the player's sharing targets. The
// default service only records what it was given (headless runs, tests); the
// desktop keeps each share in a folder of the user's data and shows it.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SharedPost {
    std::string text;
    std::string url;
    std::string imagePath;
    bool operator==(const SharedPost&) const = default;
};

class SharingService {
public:
    virtual ~SharingService() = default;
    // The service may read the picture after the call has returned.
    virtual bool Share(const SharedPost& post) = 0;
};

class RecordingSharer final : public SharingService {
public:
    bool Share(const SharedPost& post) override {
        _shared.push_back(post);
        return true;
    }
    const std::vector<SharedPost>& Shared() const { return _shared; }

private:
    std::vector<SharedPost> _shared;
};

// The desktop's sharing: the picture and a text file with the text and the
// link (none when both are empty) are copied to "shared/" under the persistent data folder, named by the
// share's time, and that folder is opened through the address opener. The
// original picture is not kept: the game rewrites it on the next share.
class FolderSharer final : public SharingService {
public:
    bool Share(const SharedPost& post) override;
    static std::string Folder();
};

class Sharing {
public:
    static bool Share(const SharedPost& post) { return Current()->Share(post); }
    // None puts a fresh recording service back.
    static void Install(std::shared_ptr<SharingService> service);
    // The recording service in use, none while another is installed.
    static RecordingSharer* Recording();

private:
    static std::shared_ptr<SharingService>& Current();
};

}  // namespace platform
