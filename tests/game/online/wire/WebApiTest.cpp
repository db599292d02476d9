/*
 * Drives WebApi::Get frame by frame against a scripted HTTP client and checks how a request can
 * end: with a reply, a transport failure, a time-out, a dropped routine or no pass phrase. Get
 * hands back a platform::Routine, and Frame advances it by a time step and tells whether it is
 * still running. Replies are put into the client's request list between steps, so a test decides
 * in which frame an answer is seen. The connecting and loading counts and the Encrypt pass phrase
 * outlive a single request, so they are put back after use.
 */
#include "game/online/wire/WebApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/Encrypt.h"
#include "support/ScriptedHttp.h"
#include "support/WebApiDriver.h"

namespace {

class WebApiEvaluation : public testsupport::WebApiFixture {};

struct Outcome {
    std::vector<std::pair<std::string, bool>> responses;
    int errorRuns = 0;
};

platform::Routine CountingErrorRoutine(Outcome& outcome) {
    ++outcome.errorRuns;
    co_return;
}

TEST_F(WebApiEvaluation, EveryEndOfARequestAsOneTable) {
    const std::string enciphered = *Encrypt::Enc(std::string_view(R"({"ResCode":0,"NextCode":5})"));
    enum class Script { Reply, Fail, Never };
    const struct {
        const char* name;
        bool errorRoutine;
        // Never goes with replyFrame 0, which the loop cannot match because its frame count is
        // already 1 at the first comparison.
        Script script;
        int replyFrame;  // the frame in which the reply (or failure) arrives
        int status;
        std::string body;
        // Time passed to each step; with the limit of 8 seconds a row with steps of 1.0 times out
        // in frame 8 and a row with steps of 2.0 in frame 4.
        float delta;
        // Expected:
        int frames;                         // frames until the routine ends
        std::optional<std::string> text;    // the one onResponse call, none when not called
        bool success;
        int errorRuns;
        // Also true in the row where the reply comes in the very frame the limit is reached: the
        // request is aborted, yet its text is still delivered as a success.
        bool aborted;
    } cases[] = {
        {"200 enciphered", false, Script::Reply, 3, 200, enciphered, 0.1f, 3, R"({"ResCode":0,"NextCode":5})", true, 0, false},
        {"200 already there at the first step", false, Script::Reply, 1, 200, enciphered, 0.1f, 1,
         R"({"ResCode":0,"NextCode":5})", true, 0, false},
        {"200 plain JSON", false, Script::Reply, 2, 200, R"({"ResCode":0})", 0.1f, 2, R"({"ResCode":0})", true, 0, false},
        {"200 with an empty body", false, Script::Reply, 2, 200, "", 0.1f, 2, "", true, 0, false},
        {"404", false, Script::Reply, 2, 404, "missing", 0.1f, 2, "ResCode:404", false, 0, false},
        {"500 with an error routine", true, Script::Reply, 2, 500, "", 0.1f, 2, std::nullopt, false, 1, false},
        {"transport failure", false, Script::Fail, 4, 0, "", 0.1f, 4, "connection refused", false, 0, false},
        {"transport failure with an error routine", true, Script::Fail, 4, 0, "", 0.1f, 4, std::nullopt, false, 1,
         false},
        {"time-out", false, Script::Never, 0, 0, "", 1.0f, 8, "request aborted", false, 0, true},
        {"time-out with an error routine", true, Script::Never, 0, 0, "", 2.0f, 4, std::nullopt, false, 1, true},
        {"reply in the frame the limit is reached", false, Script::Reply, 8, 200, enciphered, 1.0f, 8,
         R"({"ResCode":0,"NextCode":5})", true, 0, true},
        {"reply one frame after the limit", false, Script::Reply, 9, 200, enciphered, 1.0f, 8, "request aborted", false,
         0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedHttpScope http;
        // Raises the loading count to 1 so that the check at the end can tell the error path,
        // which takes it to 0, from the other endings, which leave it.
        InfomationUIBridge::ViewNowloading(true);
        ASSERT_EQ(Nowloading(), 1);
        Outcome outcome;
        WebApi api;
        WebApi::OnErrorCoroutine onError;
        if (c.errorRoutine) onError = [&outcome] { return CountingErrorRoutine(outcome); };
        platform::Routine routine =
            api.Get("https://service.example/QuillmereApiServer/Login/Service/GetStone", 3, 4, "{}", onError,
                    [&outcome](const std::string& text, bool success) { outcome.responses.emplace_back(text, success); });

        // The loop can answer only a request that is already in the list, so a reply due in the
        // first frame is set up before the first step.
        if (c.replyFrame == 1) http.Client->ReplyAtOnce = std::make_pair(c.status, c.body);
        int frames = 0;
        bool running = true;
        // The cap of 50 frames turns a routine that never ends into a wrong frame count instead of
        // a hanging test.
        while (running && frames < 50) {
            ++frames;
            if (frames == c.replyFrame && !http.Client->Requests.empty()) {
                auto& request = *http.Client->Requests.front();
                if (c.script == Script::Reply) request.Reply(c.status, c.body);
                if (c.script == Script::Fail) request.Fail("connection refused");
            }
            running = Frame(routine, c.delta);
            if (frames == 1) {
                EXPECT_EQ(Connecting(), running ? 1 : 0) << "raised once when sent";
            }
        }
        EXPECT_EQ(frames, c.frames);
        ASSERT_EQ(http.Client->Requests.size(), 1u);
        const auto& request = *http.Client->Requests.front();
        EXPECT_EQ(request.Method, "GET");
        EXPECT_EQ(request.Limits.TimeoutSeconds, 8) << "the request's own time-out too";
        EXPECT_EQ(request.Aborted, c.aborted);
        EXPECT_TRUE(request.Released);

        if (c.text) {
            ASSERT_EQ(outcome.responses.size(), 1u);
            EXPECT_EQ(outcome.responses[0].first, *c.text);
            EXPECT_EQ(outcome.responses[0].second, c.success);
        } else {
            EXPECT_TRUE(outcome.responses.empty()) << "with an error routine a failure does not reach onResponse";
        }
        EXPECT_EQ(outcome.errorRuns, c.errorRuns);
        EXPECT_EQ(Connecting(), 0) << "lowered exactly once";
        EXPECT_EQ(Nowloading(), c.errorRuns > 0 ? 0 : 1) << "the error path hides the loading bars";
        // Puts the counts back so that the next row starts from zero and its check for a
        // Nowloading of 1 holds.
        InfomationUIBridge::ResetViewCount();
    }
}

TEST_F(WebApiEvaluation, ADroppedRoutineLowersItsIndicatorAndReleasesItsRequest) {
    testsupport::ScriptedHttpScope http;
    bool called = false;
    {
        // The routine is dropped at the end of this block while its request is unanswered; it is
        // declared after api, so it is destroyed first.
        WebApi api;
        platform::Routine routine = api.Get("https://service.example/QuillmereApiServer/AppInit", -1, 0, "", nullptr,
                                            [&](const std::string&, bool) { called = true; });
        ASSERT_TRUE(Frame(routine, 0.1f));
        ASSERT_TRUE(Frame(routine, 0.1f));
        EXPECT_EQ(Connecting(), 1);
        ASSERT_EQ(http.Client->Requests.size(), 1u);
        EXPECT_FALSE(http.Client->Requests[0]->Released);
    }
    EXPECT_EQ(Connecting(), 0);
    EXPECT_TRUE(http.Client->Requests[0]->Released);
    EXPECT_FALSE(called);

    // Two requests in flight count twice.
    WebApi api;
    platform::Routine first = api.Get("https://s.example/a", 1, 2, "{}", nullptr, nullptr);
    platform::Routine second = api.Get("https://s.example/b", 1, 2, "{}", nullptr, nullptr);
    ASSERT_TRUE(Frame(first, 0.1f));
    ASSERT_TRUE(Frame(second, 0.1f));
    EXPECT_EQ(Connecting(), 2);
    // The dropped request stays in the list as entry 0, so first owns entry 1 and second owns
    // entry 2.
    ASSERT_EQ(http.Client->Requests.size(), 3u);
    http.Client->Requests[2]->Reply(200, "x");
    EXPECT_TRUE(Frame(first, 0.1f)) << "the other's reply is not the first's";
    EXPECT_FALSE(Frame(second, 0.1f));
    EXPECT_EQ(Connecting(), 1);
}

TEST_F(WebApiEvaluation, WithoutAPassPhraseNothingIsSent) {
    testsupport::ScriptedHttpScope http;
    // The failed load leaves Encrypt without a pass phrase, so Get ends in its first step and
    // reports false once.
    ASSERT_NE(Encrypt::LoadPassword("/nonexistent/deploy.json"), Encrypt::PasswordStatus::Ready);
    std::vector<std::pair<std::string, bool>> responses;
    WebApi api;
    platform::Routine routine = api.Get("https://s.example/a", 1, 2, "{}", nullptr,
                                        [&](const std::string& text, bool ok) { responses.emplace_back(text, ok); });
    EXPECT_FALSE(Frame(routine, 0.1f));
    EXPECT_TRUE(http.Client->Requests.empty());
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].second);
    EXPECT_EQ(Connecting(), 0);
    // The pass phrase is shared by the whole program, so it is loaded again for tests that run
    // after this one.
    ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
}

}  // namespace
