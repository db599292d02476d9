#pragma once
// Which system the game runs on. The desktop and headless builds are Linux;
// a test may set another identity to run the phone branches.
namespace platform {

enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, IPhonePlayer = 2 };

class Application {
public:
    static RuntimePlatform Platform() { return _platform; }
    static void SetPlatform(RuntimePlatform platform) { _platform = platform; }
    static bool IsPhone() { return _platform == RuntimePlatform::Android || _platform == RuntimePlatform::IPhonePlayer; }

private:
    static inline RuntimePlatform _platform = RuntimePlatform::LinuxPlayer;
};

}  // namespace platform
