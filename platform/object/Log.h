#pragma once
#include <functional>
#include <string_view>

namespace platform {

// Platform logging. The game switches info and warnings off for the whole run;
// errors always go out, since they report programming faults that must be loud.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Replaces where lines go (stderr by default; tests capture them). An empty
    // sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);

private:
    static void Write(Level level, std::string_view message);
};

}  // namespace platform
