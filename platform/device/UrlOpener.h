#pragma once
// Opens an address in the system's browser or store. The default opener only
// records what it was asked to open (headless runs, tests); the desktop back
// end installs the system's own.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class UrlOpening {
public:
    virtual ~UrlOpening() = default;
    virtual bool Open(const std::string& url) = 0;
};

class RecordingUrlOpener final : public UrlOpening {
public:
    bool Open(const std::string& url) override {
        _opened.push_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

class UrlOpener {
public:
    static bool Open(const std::string& url) { return Current()->Open(url); }
    // None puts a fresh recording opener back.
    static void Install(std::shared_ptr<UrlOpening> opener);
    // The recording opener in use, none while another is installed.
    static RecordingUrlOpener* Recording();

private:
    static const std::shared_ptr<UrlOpening>& Current();
    static std::shared_ptr<UrlOpening>& Installed();
};

}  // namespace platform
