/*
 * Runs one HTTP download as a routine that polls the request and yields until it is done, then
 * reports the result once through the callback. Also forms the name and address of a master-data
 * file.
 */
#include "game/online/wire/DownloadApi.h"

#include <memory>
#include <utility>

#include "game/core/Define.h"
#include "game/data/FileUtil.h"
#include "game/online/wire/ServerAddress.h"

platform::Routine DownloadApi::Download(std::string url, std::string filename, OnResponse onResponse) {
    Progress = 0.0f;
    const std::string path = Norvik::FileUtil::GetDocumentsPath() + "/" + filename;
    std::unique_ptr<platform::HttpRequest> request = platform::Http::Download(url, path, Limits);
    for (;;) {
        if (request->IsDone()) {
            Progress = 1.0f;
            // A 404 reply completes without a transport failure, so the status has to be checked
            // as well.
            const bool success = !request->TransportFailed() && request->Status() == 200;
            request.reset();
            if (onResponse) onResponse(success);
            co_return;
        }
        Progress = request->Progress();
        co_yield nullptr;
    }
}

std::string DownloadApi::MasterFileName(int64_t version) {
    return "masterEnc" + std::to_string(version) + ".json";
}

// Version 7 gives masterDataAddr followed by "masterEnc7.json".
std::string DownloadApi::MasterFileAddress(int64_t version) {
    return ServerAddress::masterDataAddr + (Define::TestResource ? std::string("masterEncTest.json")
                                                                 : MasterFileName(version));
}
