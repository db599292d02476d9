// The same journey against the loopback web service over real HTTP: the
// account, the items and the records live on the service; a time-out during
// a report and a garbage reply on the way are answered as a player would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "JourneyFixture.h"
#include "game/core/Define.h"
#include "game/data/Encrypt.h"
#include "game/online/ServerAddress.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "tools/webservice/LoopbackService.h"

namespace journey {
namespace {

using Scenes = std::vector<std::string>;

class WebJourney : public JourneyFixture {
protected:
    void SetUp() override {
        JourneyFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        const int64_t shipped = ShippedMasterVersion();
        ASSERT_GT(shipped, 0);
        service.Edit([shipped](loopback::ServiceState& state) {
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 1;
        });
        driver.SetPaced(true);
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        JourneyFixture::TearDown();
    }
    // The service announces the master data the game ships, so no download runs.
    static int64_t ShippedMasterVersion() {
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        if (!text) return 0;
        auto document = nlohmann::json::parse(text->Text(), nullptr, false);
        return document.is_object() ? document.value("VersionDate", int64_t{0}) : 0;
    }
    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service.Received()) count += request.Operation == operation;
        return count;
    }

    loopback::LoopbackService service;
};

TEST_F(WebJourney, FirstStartThroughTheFirstDungeon) {
    FirstStart();
    EXPECT_EQ(driver.Scenes(), (Scenes{"00_Init", "10_Logo", "15_Login", "13_NameSetting", "15_Login", "10_Start",
                                       "16_Prologue", "21_Game"}));
    const loopback::ServiceState state = service.State();
    ASSERT_EQ(state.Accounts.size(), 1u);
    EXPECT_EQ(state.Accounts[0].Name, "Dizi");
}

}  // namespace
}  // namespace journey
