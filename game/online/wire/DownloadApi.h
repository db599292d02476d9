#pragma once
// Fetches one file from the static file store into the documents folder,
// where the master-data loader reads it at start, for the master-data update
// of the login. The body streams into a
// temporary file that replaces the named one only when the whole body came
// with status 200, so a failed, partial or stalled transfer leaves the
// cached copy as it was. A transfer that receives nothing for a while, or
// takes too long in all, fails instead of keeping the login waiting.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/device/Http.h"
#include "platform/routine/Routine.h"

class DownloadApi {
public:
    using OnResponse = std::function<void(bool success)>;

    static constexpr int StallSeconds = 20;
    static constexpr int TimeoutSeconds = 300;
    // A larger file than the master-data loader accepts is not worth keeping.
    static constexpr std::size_t MaxFileBytes = 4u * 1024u * 1024u;

    // The share of the transfer done, 0 to 1, while Download runs.
    float Progress = 0.0f;
    // The limits of the next Download.
    platform::HttpLimits Limits{TimeoutSeconds, MaxFileBytes, StallSeconds};

    // Fetches url into the documents folder under filename, one step
    // per frame; onResponse(true) only when the file was replaced. The
    // DownloadApi must outlive the routine.
    platform::Routine Download(std::string url, std::string filename, OnResponse onResponse);

    // "masterEnc<version>.json", the version in decimal.
    static std::string MasterFileName(int64_t version);
    // The store's address of the master data of a version (of the test file
    // when Define::TestResource is set).
    static std::string MasterFileAddress(int64_t version);
};
