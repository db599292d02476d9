// The gallery against the loopback web service over real HTTP, reached from
// home through the menu bar: the grid of owned kinds, a PNG and a JPEG picked
// from a pictures folder, moved and zoomed in the editor and registered as
// the kind's photo; the photo after a restart; the reset with its question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/core/Define.h"
#include "game/data/Encrypt.h"
#include "game/data/FileUtil.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemUtil.h"
#include "game/online/wire/ServerAddress.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/PhotoFile.h"
#include "game/screens/SeqGallery.h"
#include "game/screens/SeqHome.h"
#include "game/screens/SeqPhotoSetting.h"
#include "game/core/SequenceManager.h"
#include "journey/JourneyFixture.h"
#include "platform/asset/ImageDecoder.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/codec/PngWriter.h"
#include "platform/device/FileSystem.h"
#include "platform/device/PicturePicker.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPaths.h"
#include "tools/webservice/LoopbackService.h"

namespace {

namespace fs = std::filesystem;
// Plays the game from its launch against a local web service and checks what ends up on screen, in
// the save data and in the documents folder. The fixture puts the same account on the service and
// on the device, so the tests can log in and walk to a scene by taps. Pictures come in through a
// scripted picker, are moved and scaled in a window, and leave as photo files that are compared
// with that window's UV rectangle. Taps made while a scene is busy are ignored, so the tests wait
// for its main update state between steps.
constexpr const char* Password = "abc-def-ghi-jkl";
// Seven kinds of skill piece, the first owned twice in two colours.
const std::vector<ItemDataResponse> kOwned = {
    {501, 1, 2, 0, 0, 0, 200, 40, 40}, {501, 2, 2, 0, 0, 0, 40, 200, 40}, {502, 1, 2, 0, 0, 0, 40, 40, 200},
    {503, 1, 2, 0, 0, 0, 90, 90, 90},  {504, 1, 2, 0, 0, 0, 90, 90, 90},  {505, 1, 2, 0, 0, 0, 90, 90, 90},
    {506, 1, 2, 0, 0, 0, 90, 90, 90},  {507, 1, 2, 0, 0, 0, 90, 90, 90}};

class Gallery : public journey::JourneyFixture {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, so TearDown has to
    // work after a set-up that stopped halfway.
    void SetUp() override {
        JourneyFixture::SetUp();
        ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
        ASSERT_TRUE(service.Start());
        // The addresses are read after Start, once the service is running. They are static and
        // shared by the whole process, which is why TearDown clears them again.
        ServerAddress::svAddr = service.BaseAddress();
        ServerAddress::masterDataAddr = service.MasterAddress();
        auto text = platform::Resources::Load<platform::TextAsset>("DeliveryResource/Param/master");
        ASSERT_TRUE(text);
        // The service is told the version date of the master data that ships with the game, so
        // that both sides state the same one. A table without the field counts as 0.
        const int64_t shipped = nlohmann::json::parse(text->Text()).value("VersionDate", int64_t{0});
        service.Edit([shipped](loopback::ServiceState& state) {
            // A fixed seed makes the account's password data the same on every run.
            std::mt19937 random(7);
            loopback::Account account;
            account.LoginId = 1;
            account.SetPassword(Password, random);
            account.UniqueId = 1001;
            account.OpenId = "P-1001";
            account.Name = "Vuze";
            account.NextCode = 50;
            account.Items = kOwned;
            state.Accounts.push_back(account);
            state.BundleVer = shipped;
            state.UpdateVer = Define::AppVer;
            state.NextLoginId = 2;
        });
        driver.SetPaced(true);
        // The fixture keeps its own pointer to the installed picker, so a test can set the next
        // answer at any time.
        picker = std::make_shared<platform::ScriptedPicturePicker>();
        platform::PicturePicker::Install(picker);
        ReturningPlayer();
        documents = Norvik::FileUtil::GetDocumentsPath();
    }
    void TearDown() override {
        service.Stop();
        ServerAddress::svAddr.clear();
        ServerAddress::masterDataAddr.clear();
        platform::PicturePicker::Install(nullptr);
        JourneyFixture::TearDown();
    }
    // The account on this device, past its first start.
    static void ReturningPlayer() {
        // The login id and password must match the account that SetUp put on the service. The two
        // zeros mark the first start and the first clear as done. A test that relaunches the game
        // calls this again before it goes back to the gallery.
        platform::Preferences::SetInt(LocalSaveSystem::_loginIdTag, 1);
        platform::CredentialStore::Write(LocalSaveSystem::_loginPasswordTag, Password);
        platform::Preferences::SetString(LocalSaveSystem::_nameTag, "Vuze");
        platform::Preferences::SetInt(LocalSaveSystem::_firstTag, 0);
        platform::Preferences::SetInt(LocalSaveSystem::_firstClearTag, 0);
        platform::Preferences::Save();
    }

    // From the launch through the title and home, by the menu bar's gallery button.
    SeqGallery* OpenGallery() {
        EXPECT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
        TitleToHome();
        EXPECT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
        auto* bar = platform::FindObjectOfType<HomeUIBridge>();
        EXPECT_NE(bar, nullptr);
        // EXPECT records the failure and goes on, so this return is what keeps the null pointer
        // from being used below.
        if (bar == nullptr) return nullptr;
        // The button sits in one of two branches of the bar. The second path is tried only when
        // the tap on the first fails, so at most one tap goes through.
        EXPECT_TRUE(driver.Tap(bar->UI(), "SafeArea/BHomeUI/FalseBtn/GalleryButton") ||
                    driver.Tap(bar->UI(), "SafeArea/BHomeUI/TrueBtn/GalleryButton"));
        EXPECT_TRUE(driver.RunTo(SceneDef::Gallery)) << platform::SceneManager::ActiveSceneName();
        return IdleIn<SeqGallery>(SeqGallery::State::MainUpdate);
    }
    // Opens the editor the way a player does: a tap on the cell chooses the kind, then the
    // gallery's own TrueButton opens the editor for it. The result can be null, so callers assert
    // on it.
    GalleryPopupUIBridge* OpenEditor(SeqGallery& gallery, size_t cell) {
        const auto& items = gallery.GalleryUI()->Items();
        EXPECT_LT(cell, items.size());
        // Stops before the list is indexed out of range, since the EXPECT above does not leave the
        // function.
        if (cell >= items.size()) return nullptr;
        // Cells get their pictures some frames after the grid appears, so the tap waits for this
        // one.
        EXPECT_TRUE(driver.RunUntil([&] { return items[cell].Panel && items[cell].Panel->GetSprite(); }, 120));
        EXPECT_TRUE(driver.Tap(*dynamic_cast<platform::RectTransform*>(items[cell].Frame->Background->transform())));
        EXPECT_TRUE(driver.Tap(gallery.GalleryUI()->UI(), "SafeArea/GalleryUI/TrueButton"));
        driver.RunUntil([&] { return gallery.Editor() && gallery.Editor()->IconLayer(); }, 120);
        return gallery.Editor();
    }
    // Reads a picture in through the picker; whether the editor shows it.
    bool Read(GalleryPopupUIBridge& editor, const std::string& path, int width) {
        // The answer has to be in place before the tap, because the tap is what asks the picker.
        // Waiting for the expected width, and not just for a texture, keeps a picture that was
        // there before from passing as the new one. Each picture read into the same editor
        // therefore needs its own width.
        picker->Answer(path);
        if (!driver.Tap(editor.UI(), "SafeArea/BGalleryPopUI/ReadButton")) return false;
        return driver.RunUntil(
            [&] {
                return editor.CurrentState() == GalleryPopupUIBridge::State::MainUpdate && editor.Window().Texture() &&
                       editor.Window().Texture()->Width() == width;
            },
            120);
    }
    // One frame with the given touches down.
    static void Touches(std::vector<platform::Vector2> at, platform::TouchPhase phase) {
        // Touch ids are the positions in the list, so a finger keeps its id over several calls as
        // long as the order stays the same. The first touch also acts as the pointer. An empty
        // list lifts everything, and the phase is then not used.
        platform::InputState state;
        for (size_t i = 0; i < at.size(); ++i) state.touches.push_back({static_cast<int>(i), at[i], phase});
        state.pointerHeld = !at.empty();
        if (!at.empty()) state.pointerPosition = at[0];
        platform::Input::SetState(state);
        platform::Headless::Step();
    }
    std::optional<platform::DecodedImage> Photo(const std::string& name) const {
        // Reads the file from disk, so the checks see what was really saved and not a texture the
        // game still holds. A file that cannot be read gives an empty result.
        auto bytes = platform::FileSystem::ReadAll(documents + "/" + name);
        if (!bytes) return std::nullopt;
        return platform::ImageDecoder::Decode(*bytes);
    }
    // A picture for the pictures folder: the left half red, the right half blue.
    static void HalfAndHalf(const std::string& path, int w, int h) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4u);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4u];
                // The colour depends on the column alone, with a hard edge at half the width. A
                // saved column therefore tells which part of the picture it was taken from.
                p[0] = x < w / 2 ? 230 : 20, p[1] = 20, p[2] = x < w / 2 ? 20 : 230, p[3] = 255;
            }
        // ASSERT leaves only this helper. The calling test goes on and fails later, when the
        // picture does not load.
        ASSERT_TRUE(platform::PngWriter::WriteFile(path, rgba.data(), w, h, 4));
    }

    int Received(const std::string& operation) const {
        int count = 0;
        for (const auto& request : service.Received()) count += request.Operation == operation;
        return count;
    }

    loopback::LoopbackService service;
    std::shared_ptr<platform::ScriptedPicturePicker> picker;
    TemporaryDirectory pictures;
    std::string documents;
};

TEST_F(Gallery, PicturesPickedMovedAndZoomedBecomeTheKindsPhotoEverywhere) {
    SeqGallery* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    GalleryUIBridge* screen = gallery->GalleryUI();
    // Eight pieces are owned, but 501 is there twice, so seven kinds count.
    EXPECT_EQ(screen->ItemCount->text(), "7/" + std::to_string(gallery->Gallery().SkillCount()));
    ASSERT_EQ(screen->Items().size(), 7u) << "the second copy of a kind shows once";
    EXPECT_EQ(screen->Rows().size(), 2u);
    EXPECT_EQ(screen->Items()[0].Panel->ItemData->MultiId(), 1) << "as the first copy reported";
    EXPECT_FALSE(screen->CustomizeBtn->interactable());

    // The first kind, a PNG picked, dragged 100 pixels right and spread from 100 to 300 pixels apart.
    HalfAndHalf(pictures.File("halves.png"), 400, 300);
    GalleryPopupUIBridge* editor = OpenEditor(*gallery, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(screen->CustomizeBtn->interactable());
    EXPECT_EQ(screen->SkillName->text(), screen->Items()[0].Panel->ItemData->ViewName());
    EXPECT_TRUE(screen->Items()[0].Frame->Select->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(CustomItemPanel::ViewDetail) << "the grid behind the editor ignores taps";
    // Calls the handler directly, past the tap, so the handler itself must refuse the choice while
    // the editor is open.
    screen->OnUse(screen->Items()[4].Panel.get(), screen->Items()[4].Panel->ItemData);
    EXPECT_EQ(gallery->Gallery().SelectItem, screen->Items()[0].Panel->ItemData);
    ASSERT_TRUE(Read(*editor, pictures.File("halves.png"), 400));
    EXPECT_EQ(picker->Requests().back().type, "image/*");
    const platform::Vector2 centred = editor->Window().position;
    // The window shows 256 of the picture's 400 columns, a share of 0.64. Centred, its left edge
    // lies at 0.5 - 0.32 = 0.18.
    EXPECT_NEAR(centred.x, 0.5f - (256.0f / 400.0f) * 0.5f, 1e-5f);

    auto* icon = dynamic_cast<platform::RectTransform*>(editor->IconLayer()->transform());
    const platform::Vector2 at = platform::EventSystem::ScreenCenterOf(*icon);
    // Press, move and release take one frame each. The release is at the place of the last move,
    // so it adds no movement of its own.
    driver.Frame(true, at);
    driver.Frame(true, {at.x + 100, at.y});
    driver.Frame(false, {at.x + 100, at.y});
    // Dragging the picture to the right moves the window over it to the left, so the position
    // falls: 100 pixels take off 0.0256.
    EXPECT_NEAR(editor->Window().position.x, centred.x - 0.0256f, 1e-5f) << "the picture follows the finger";
    EXPECT_NEAR(editor->Window().position.y, centred.y, 1e-5f);
    Touches({{at.x - 50, at.y}, {at.x + 50, at.y}}, platform::TouchPhase::Began);
    Touches({{at.x - 150, at.y}, {at.x + 150, at.y}}, platform::TouchPhase::Moved);
    Touches({}, platform::TouchPhase::Ended);
    // The fingers go from 100 to 300 pixels apart. Those 200 pixels take 0.0512 off the scale, the
    // same rate per pixel as the drag, and a smaller window means a larger picture.
    EXPECT_NEAR(editor->Window().scale.x, 1.0f - 0.0512f, 1e-5f);
    EXPECT_NEAR(editor->Window().scale.y, 1.0f - 0.0512f, 1e-5f);
    // Far outside the layer nothing moves.
    driver.Frame(true, {at.x + 700, at.y + 700});
    driver.Frame(true, {at.x + 800, at.y + 700});
    driver.Frame(false, {at.x + 800, at.y + 700});
    EXPECT_NEAR(editor->Window().position.x, centred.x - 0.0256f, 1e-5f);

    // The window is read now because the editor is gone once the photo is registered.
    const platform::Rect uv = editor->Window().UvRect();
    ASSERT_TRUE(driver.Tap(editor->UI(), "SafeArea/BGalleryPopUI/TrueButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return gallery->CurrentState() == SeqGallery::State::MainUpdate && !gallery->Editor(); }, 120));
    const std::string name = "501_Skill_FireBolt.png";
    auto photo = Photo(name);
    ASSERT_TRUE(photo) << "a PNG under the kind's name";
    EXPECT_EQ(photo->width, 256);
    EXPECT_EQ(photo->height, 256);
    // The photo is the window: each column red or blue as the picture lies under it.
    for (int x : {0, 60, 128, 200, 255}) {
        // Half a column is added to sample at the middle of the output pixel: column 0 reads at
        // 0.5 / 256 of the window's width. The picture's edge between red and blue lies at column
        // 200 of 400.
        const float u = uv.x + uv.width * ((static_cast<float>(x) + 0.5f) / 256.0f);
        const bool red = u * 400.0f < 200.0f;
        const uint8_t* p = &photo->rgba[(static_cast<size_t>(128) * 256 + x) * 4u];
        EXPECT_EQ(p[0], red ? 230 : 20) << "column " << x;
        EXPECT_EQ(p[2], red ? 20 : 230) << "column " << x;
    }
    EXPECT_EQ(LocalSaveSystem::Instance()->Data().ItemPhotoSettingDatabase.FindItemPhotoName(501, "Skill_FireBolt"), name);
    EXPECT_TRUE(CustomItemPanel::ViewDetail);
    ASSERT_TRUE(driver.RunUntil([&] { return screen->Items()[0].Panel && screen->Items()[0].Panel->GetSprite(); }, 120));
    EXPECT_TRUE(screen->Items()[0].Panel->GetSprite()->Photo) << "the grid shows the photo";

    // The second kind, a JPEG, registered as it was centred.
    fs::copy_file(testsupport::FixtureDirectory() / "photos/beach.jpg", pictures.File("beach.jpg"));
    editor = OpenEditor(*gallery, 1);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Read(*editor, pictures.File("beach.jpg"), 320));
    picker->Cancel();
    ASSERT_TRUE(driver.Tap(editor->UI(), "SafeArea/BGalleryPopUI/ReadButton"));
    // A cancel changes nothing that could be waited for, so a fixed number of frames gives it time
    // to go wrong.
    driver.Frames(5);
    EXPECT_EQ(editor->Window().Texture()->Width(), 320) << "a cancel keeps the picture";
    ASSERT_TRUE(driver.Tap(editor->UI(), "SafeArea/BGalleryPopUI/TrueButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return !gallery->Editor(); }, 120));
    auto second = Photo("502_Skill_Whirlwind.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 256);
    // The 320 by 240 picture centred in the 256 window: 32 columns cut off each
    // side, 8 rows of nothing above and below; the sun at (240, 60) lands at (208, 68).
    auto at2 = [&](int x, int y) { return &second->rgba[(static_cast<size_t>(y) * 256 + x) * 4u]; };
    // Row 3 lies in the 8 empty rows, so its alpha is 0. Row 20 is row 12 of the picture and
    // opaque.
    EXPECT_EQ(at2(128, 3)[3], 0) << "above the picture";
    EXPECT_EQ(at2(128, 20)[3], 255);
    EXPECT_GT(at2(128, 20)[2], at2(128, 20)[0]) << "blue sky at the top";
    EXPECT_GT(at2(208, 68)[0], 230) << "the sun";
    EXPECT_LT(at2(208, 68)[2], 90) << "the sun";
    EXPECT_EQ(LocalSaveSystem::Instance()->Data().ItemPhotoSettingDatabase.ItemPhotoSettingData.size(), 2u);

    // A restart: every picture of the kind is built with the photo.
    Relaunch();
    ReturningPlayer();
    // The relaunch replaces the scenes, so the gallery and screen pointers have to be fetched anew
    // before they are used.
    gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    screen = gallery->GalleryUI();
    // The third cell is waited for too, because it is the control: kind 503 has no photo and must
    // show its own picture.
    ASSERT_TRUE(driver.RunUntil([&] { return screen->Items().size() == 7u && screen->Items()[0].Panel->GetSprite() &&
                                             screen->Items()[1].Panel->GetSprite() && screen->Items()[2].Panel->GetSprite(); },
                                120));
    EXPECT_TRUE(screen->Items()[0].Panel->GetSprite()->Photo);
    EXPECT_TRUE(screen->Items()[1].Panel->GetSprite()->Photo);
    EXPECT_FALSE(screen->Items()[2].Panel->GetSprite()->Photo);
    for (const ItemDataResponse& owned : kOwned) {
        // The bag, the carry-in list and the result page build their pictures from this recipe.
        auto item = ItemUtil::ConvertItemData(owned);
        ASSERT_TRUE(item && item->ItemData);
        const auto& recipe = item->ItemData->ItemPath();
        // Only one copy of 501 was edited, yet both copies must carry the photo, because it
        // belongs to the kind.
        if (owned.ItemId == 501) {
            EXPECT_EQ(recipe.PhotoData, name) << "copy " << owned.MultiId;
            EXPECT_EQ(recipe.Paths.size(), 2u) << "the photo in place of the icon";
        } else if (owned.ItemId == 502) {
            EXPECT_EQ(recipe.PhotoData, "502_Skill_Whirlwind.png");
        } else {
            EXPECT_FALSE(recipe.PhotoData);
        }
    }
}

TEST_F(Gallery, TheResetAsksFirstAndRemovesExactlyThePhotoFiles) {
    SeqGallery* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    GalleryPopupUIBridge* editor = OpenEditor(*gallery, 0);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(driver.Tap(editor->UI(), "SafeArea/BGalleryPopUI/TrueButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return gallery->CurrentState() == SeqGallery::State::MainUpdate && !gallery->Editor(); }, 120));
    auto photo = Photo("501_Skill_FireBolt.png");
    ASSERT_TRUE(photo) << "registering without a picture keeps the icon as the photo";
    EXPECT_EQ(photo->width, 256);
    // Two files the reset must leave alone: a PNG in the same folder whose name does not start
    // with an item id, and one named like a photo but in a subfolder. Each stream is a temporary
    // that closes at the end of its statement, so the files are complete before the reset runs.
    std::ofstream(documents + "/holiday.png") << "mine";
    fs::create_directories(documents + "/album");
    std::ofstream(documents + "/album/3_Kept.png") << "mine";

    ASSERT_TRUE(driver.Tap(gallery->GalleryUI()->UI(), "SafeArea/GalleryUI/FalseButton"));
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::No));
    ASSERT_TRUE(driver.RunUntil([&] { return gallery->CurrentState() == SeqGallery::State::MainUpdate; }, 60));
    EXPECT_TRUE(fs::exists(documents + "/501_Skill_FireBolt.png")) << "no changes nothing";

    ASSERT_TRUE(driver.Tap(gallery->GalleryUI()->UI(), "SafeArea/GalleryUI/FalseButton"));
    // Waits for the question without answering it, so that the next call falls in the time when
    // the scene is busy.
    ASSERT_TRUE(driver.RunUntil([] { return testsupport::JourneyDriver::OpenDialog() != nullptr; }, 30));
    const auto& cells = gallery->GalleryUI()->Items();
    gallery->GalleryUI()->OnUse(cells[5].Panel.get(), cells[5].Panel->ItemData);
    EXPECT_NE(gallery->Gallery().SelectItem, cells[5].Panel->ItemData) << "no choosing while the scene is busy";
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Yes));
    ASSERT_TRUE(driver.RunUntil([&] { return gallery->CurrentState() == SeqGallery::State::MainUpdate; }, 600));
    EXPECT_FALSE(fs::exists(documents + "/501_Skill_FireBolt.png"));
    EXPECT_TRUE(fs::exists(documents + "/holiday.png")) << "the player's own picture stays";
    EXPECT_TRUE(fs::exists(documents + "/album/3_Kept.png")) << "nothing below the folder is touched";
    EXPECT_TRUE(LocalSaveSystem::Instance()->Data().ItemPhotoSettingDatabase.ItemPhotoSettingData.empty());
    GalleryUIBridge* screen = gallery->GalleryUI();
    ASSERT_EQ(screen->Items().size(), 7u);
    // The grid's pictures come in over several frames, so the check for the photo flag waits until
    // the first cell has one.
    ASSERT_TRUE(driver.RunUntil([&] { return screen->Items()[0].Panel && screen->Items()[0].Panel->GetSprite(); }, 120));
    EXPECT_FALSE(screen->Items()[0].Panel->GetSprite()->Photo) << "the piece's own picture again";
    EXPECT_EQ(screen->SkillName->text(), "-");
}

TEST_F(Gallery, ThePhotoSettingSceneSavesTheFilteredWindowOfACopy) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    TitleToHome();
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr);
    // Asks the sequence manager for the scene directly, without a tap on any button.
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::PhotoSetting, true, SequenceManager::Priority::Normal));
    ASSERT_TRUE(driver.RunTo(SceneDef::PhotoSetting));
    SeqPhotoSetting* scene = IdleIn<SeqPhotoSetting>(SeqPhotoSetting::State::MainUpdate);
    ASSERT_NE(scene, nullptr);
    PhotoSettingBridge* list = scene->ListPanel();
    PhotoFilterBridge* filter = scene->FilterPanel();
    // This scene lists all eight copies, where the gallery shows seven kinds.
    EXPECT_EQ(list->Skills().size(), kOwned.size()) << "every copy is listed";
    ASSERT_TRUE(driver.RunUntil([&] { return list->Grid().ItemPanels().size() == kOwned.size(); }, 120));
    EXPECT_FALSE(filter->gameObject()->ActiveSelf()) << "hidden until a piece is chosen";

    // The second copy of the first kind, which has no photo: the panel opens empty.
    const auto& panels = list->Grid().ItemPanels();
    // The steps below depend on this panel being copy 2, whose number goes into the file name, so
    // the test stops if the order differs.
    ASSERT_EQ(panels[1]->ItemData->MultiId(), 2);
    ASSERT_TRUE(driver.Tap(*dynamic_cast<platform::RectTransform*>(panels[1]->transform())));
    ASSERT_TRUE(driver.RunUntil([&] { return filter->gameObject()->ActiveSelf(); }, 60));
    EXPECT_FALSE(filter->Window().Texture());
    EXPECT_EQ(filter->ScaleSlider()->GetValue(), 10);

    HalfAndHalf(pictures.File("halves.png"), 600, 400);
    picker->Answer(pictures.File("halves.png"));
    ASSERT_TRUE(driver.Tap(filter->gameObject(), "Panel/LoadButton"));
    ASSERT_TRUE(driver.RunUntil([&] { return filter->Window().Texture() && scene->CurrentState() == SeqPhotoSetting::State::MainUpdate; }, 120));
    EXPECT_EQ(filter->Window().Texture()->Width(), 600);

    // Scale 20 halves the window; a half turn of hue; no blue; then a drag of 100 pixels left.
    filter->ScaleSlider()->SetValue(20);
    filter->HueSlider()->SetValue(180);
    filter->BSlider()->SetValue(0);
    // One frame lets the slider values reach the window and the filter material before they are
    // read.
    driver.Frame();
    // The slider's 10 stands for scale 1, and 20 gives 10 / 20 = 0.5, so a higher value shows a
    // smaller part of the picture. Hue 180 arrives in the material as 1.
    EXPECT_FLOAT_EQ(filter->Window().scale.x, 0.5f);
    EXPECT_FLOAT_EQ(filter->FilterMaterial().GetFloat("_Hue"), 1.0f);
    EXPECT_FLOAT_EQ(filter->FilterMaterial().GetColor("_ColorBalance").b, 0.0f);
    const platform::Vector2 before = filter->Window().position;
    auto* view = dynamic_cast<platform::RectTransform*>(filter->View()->transform());
    const platform::Vector2 at = platform::EventSystem::ScreenCenterOf(*view);
    driver.Frame(true, at);
    driver.Frame(true, {at.x - 100, at.y});
    driver.Frame(false, {at.x - 100, at.y});
    // Here 100 pixels move the window by 0.1, a faster rate than in the gallery's editor. The drag
    // goes left, so the window moves right.
    EXPECT_NEAR(filter->Window().position.x, before.x + 0.1f, 1e-5f);
    const platform::Rect uv = filter->Window().UvRect();

    // Counted before the save, as the list has already been requested on the way here. Only the
    // difference shows whether the second Save caused another load.
    const int listsBefore = Received("GetItemList");
    filter->Save();
    filter->Save();
    EXPECT_TRUE(filter->SaveRequest()) << "the second tap waits for nothing";
    ASSERT_TRUE(driver.RunUntil([&] { return scene->CurrentState() == SeqPhotoSetting::State::LoadItemList; }, 10));
    // Called directly with no panel, because the state check has to turn the call away whatever it
    // is given.
    scene->OnUse(nullptr, list->Skills()[3]);
    EXPECT_EQ(scene->CurrentState(), SeqPhotoSetting::State::LoadItemList) << "a tap while the list loads does nothing";
    // Both conditions are needed: the scene must be back in its main update and the save request
    // must be cleared.
    ASSERT_TRUE(driver.RunUntil([&] { return scene->CurrentState() == SeqPhotoSetting::State::MainUpdate && !filter->SaveRequest(); }, 120));
    EXPECT_EQ(Received("GetItemList"), listsBefore + 1) << "one save, one new list";
    EXPECT_FALSE(filter->gameObject()->ActiveSelf());
    const std::string name = "501_2_Skill_FireBolt.png";
    auto photo = Photo(name);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 512);
    EXPECT_EQ(photo->height, 512);
    // The file name carries the copy number 2, but the lookup takes only the id and the name of
    // the kind, and still finds it.
    EXPECT_EQ(LocalSaveSystem::Instance()->Data().ItemPhotoSettingDatabase.FindItemPhotoName(501, "Skill_FireBolt"), name);
    // Red turned cyan and blue turned yellow; without blue, green and yellow-without-blue.
    for (int x : {0, 100, 256, 400, 511}) {
        const float u = uv.x + uv.width * ((static_cast<float>(x) + 0.5f) / 512.0f);
        const bool red = u * 600.0f < 300.0f;
        const uint8_t* p = &photo->rgba[(static_cast<size_t>(256) * 512 + x) * 4u];
        // Half a turn of hue takes red (230, 20, 20) to (20, 230, 230) and blue (20, 20, 230) to
        // (230, 230, 20). With blue set to zero, (20, 230, 0) and (230, 230, 0) remain. The
        // tolerance of 1 allows for rounding.
        EXPECT_NEAR(p[0], red ? 20 : 230, 1) << "column " << x;
        EXPECT_NEAR(p[1], 230, 1) << "column " << x;
        EXPECT_EQ(p[2], 0) << "column " << x;
    }

    // The copy's photo opens with the panel next time, the sliders back at their defaults.
    ASSERT_TRUE(driver.RunUntil([&] { return list->Grid().ItemPanels().size() == kOwned.size(); }, 120));
    // The other copy of the kind; panels come in the order their pictures arrive.
    CustomItemPanel* firstCopy = nullptr;
    // The list was loaded again after the save, so the panel is searched by id and copy number
    // instead of by an index. Panels without item data or a record are passed over.
    for (const auto& panel : list->Grid().ItemPanels())
        if (panel->ItemData && panel->ItemData->JsonData() && panel->ItemData->JsonData()->Id == 501 &&
            panel->ItemData->MultiId() == 1)
            firstCopy = panel.get();
    ASSERT_NE(firstCopy, nullptr);
    ASSERT_TRUE(driver.Tap(*dynamic_cast<platform::RectTransform*>(firstCopy->transform())));
    ASSERT_TRUE(driver.RunUntil([&] { return filter->gameObject()->ActiveSelf(); }, 60));
    // The width of 512 is that of the saved photo, not of the 600 wide picture it was made from.
    EXPECT_EQ(filter->Window().Texture()->Width(), 512) << "the kind's photo, whichever copy made it";
    EXPECT_EQ(filter->HueSlider()->GetValue(), 0);
    picker->Cancel();
    ASSERT_TRUE(driver.Tap(filter->gameObject(), "Panel/LoadButton"));
    driver.Frames(5);
    EXPECT_EQ(filter->Window().Texture()->Width(), 512) << "a cancel loads nothing";

    // The reset asks first.
    std::ofstream(documents + "/holiday.png") << "mine";
    // Fires the button's click event directly, so the test does not depend on where the button is
    // on the screen.
    list->AllResetButton()->onClick.Invoke();
    ASSERT_TRUE(driver.AnswerDialog(MessageTextSystem::UI_Confirm(), testsupport::JourneyDriver::Answer::Yes));
    ASSERT_TRUE(driver.RunUntil([&] { return scene->CurrentState() == SeqPhotoSetting::State::MainUpdate; }, 300));
    EXPECT_FALSE(fs::exists(documents + "/" + name));
    EXPECT_TRUE(fs::exists(documents + "/holiday.png"));
    EXPECT_TRUE(LocalSaveSystem::Instance()->Data().ItemPhotoSettingDatabase.ItemPhotoSettingData.empty());
}

}  // namespace
