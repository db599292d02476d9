// One enciphered request and its enciphered reply through the web client and
// the loopback web service over real HTTP on 127.0.0.1: encipher, send, the
// service's decipher, answer and encipher, the client's decipher and parse;
// over the client's kept connection, and with a new client (a new connection)
// for every request.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/data/Encrypt.h"
#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/StoneRecords.h"
#include "game/online/wire/WebApi.h"
#include "game/online/wire/WireJson.h"
#include "platform/device/CurlHttpClient.h"
#include "platform/device/Http.h"
#include "tools/webservice/LoopbackService.h"

namespace {

void WebApiRoundTrip(benchmark::State& state, bool newConnection) {
    if (Encrypt::LoadPassword() != Encrypt::PasswordStatus::Ready) {
        state.SkipWithError("no pass phrase");
        return;
    }
    loopback::LoopbackService::Options options;
    options.StrictCodes = false;
    options.KeepReceived = false;
    loopback::LoopbackService service(options);
    if (!service.Start()) {
        state.SkipWithError("no loopback port");
        return;
    }
    service.Edit([](loopback::ServiceState& s) {
        loopback::Account account;
        account.UniqueId = 1001;
        account.StoneR = 12;
        s.Accounts.push_back(account);
    });
    RequestGetPlayerData request;
    request.UniqueId = 1001;
    const std::string json = WireJson::Write(request);
    const std::string url = service.BaseAddress() + ServerAddress::Find("GetPlayerData")->Path;
    WebApi api;
    platform::Http::Install(std::make_shared<platform::CurlHttpClient>());
    for (auto _ : state) {
        if (newConnection) platform::Http::Install(std::make_shared<platform::CurlHttpClient>());
        ResponseGetPlayerData reply;
        bool ok = false;
        platform::Routine routine = api.Get(url, 1001, 0, json, nullptr, [&](const std::string& text, bool success) {
            ok = success && WireJson::Read(text, reply);
        });
        while (routine.MoveNext()) {
        }
        if (!ok || reply.StoneR != 12) {
            state.SkipWithError("the round trip failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(WebApiRoundTrip, KeptConnection, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(WebApiRoundTrip, NewConnection, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
