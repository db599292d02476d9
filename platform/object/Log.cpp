/*
 * Passes each message to the installed sink or, without one, to stderr. The on/off switch is
 * tested first, so a sink doesn't see suppressed messages either.
 */
#include "platform/object/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
bool gEnabled = true;
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::SetEnabled(bool enabled) {
    gEnabled = enabled;
}
bool Log::Enabled() {
    return gEnabled;
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::Write(Level level, std::string_view message) {
    if (!gEnabled && level != Level::Error) return;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    // The explicit length is needed because a string_view may have no terminating zero.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

}  // namespace platform
