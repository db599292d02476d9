#include "platform/device/PicturePicker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/Headless.h"

namespace {

TEST(PicturePickerTest, TheScriptedPickerAnswersInOrderOnTheNextFrame) {
    auto picker = std::make_shared<platform::ScriptedPicturePicker>();
    platform::PicturePicker::Install(picker);
    picker->Answer("/pictures/a.png");
    picker->Cancel();
    std::vector<std::optional<std::string>> answers;
    auto record = [&](std::optional<std::string> path) { answers.push_back(std::move(path)); };

    platform::PicturePicker::Pick("", "image/*", record);
    EXPECT_TRUE(answers.empty()) << "the answer comes later, never inside the call";
    platform::Headless::Step();
    platform::PicturePicker::Pick("", "image/*", record);
    platform::PicturePicker::Pick("Title", "image/*", record);
    platform::Headless::Step();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"/pictures/a.png", std::nullopt, std::nullopt}))
        << "then a cancel, and a cancel once the queue is empty";
    ASSERT_EQ(picker->Requests().size(), 3u);
    EXPECT_EQ(picker->Requests()[2].title, "Title");
    EXPECT_EQ(picker->Requests()[2].type, "image/*");
    platform::PicturePicker::Install(nullptr);
    EXPECT_NE(platform::PicturePicker::Scripted(), nullptr);
}

}  // namespace
