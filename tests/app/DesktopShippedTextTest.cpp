// Every text the game ships (game texts, scenario lines, master-data names
// and descriptions) is written in Japanese, English, Korean and Chinese, and
// every character of it is drawn by the desktop's fonts: Japanese and English
// with the game's font, Korean and Chinese with the system font the text
// widgets switch to for those languages.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/GameMessageJsonData.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/backend/sdl/SdlFonts.h"
#include "platform/codec/Utf8.h"

namespace {

using platform::SdlFace;

struct ShippedText {
    std::string Where;
    nlohmann::json Languages;
};

nlohmann::json Resource(const char* path) {
    auto asset = platform::Resources::Load<platform::TextAsset>(path);
    if (!asset) return nlohmann::json();
    const auto& bytes = asset->Bytes();
    return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

// Every record of the master data with a text of several languages.
void CollectMaster(const nlohmann::json& node, const std::string& where, std::vector<ShippedText>& out) {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) CollectMaster(node[i], where + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (!node.is_object()) return;
    const std::string name = node.contains("Name") && node["Name"].is_string() ? node["Name"].get<std::string>()
                             : node.contains("SystemName") && node["SystemName"].is_string()
                                 ? node["SystemName"].get<std::string>()
                                 : where;
    for (const char* field : {"NameClass", "ViewNameClass", "DetailClass"})
        if (node.contains(field)) out.push_back({"master " + name + "." + field, node[field]});
    for (const auto& [key, value] : node.items())
        if (value.is_array()) CollectMaster(value, key, out);
}

std::vector<ShippedText> AllShippedTexts() {
    std::vector<ShippedText> texts;
    const nlohmann::json game = Resource("DeliveryResource/Text/game_text");
    EXPECT_TRUE(game.is_object());
#define QM_SHIPPED_KEY(key, text) \
    texts.push_back({"game text " #key, game.is_object() && game.contains(#key) ? game[#key] : nlohmann::json()});
    QM_GAME_MESSAGE_KEYS(QM_SHIPPED_KEY)
#undef QM_SHIPPED_KEY
    const nlohmann::json scenario = Resource("DeliveryResource/Text/scenario_text");
    EXPECT_TRUE(scenario.is_object() && scenario.contains("Texts"));
    if (scenario.is_object() && scenario.contains("Texts"))
        for (const auto& line : scenario["Texts"])
            texts.push_back({"scenario " + line.value("TextTag", std::string("?")), line.value("TextMsg", nlohmann::json())});
    const nlohmann::json master = Resource("DeliveryResource/Param/master");
    EXPECT_TRUE(master.is_object());
    const size_t before = texts.size();
    CollectMaster(master, "master", texts);
    EXPECT_GT(texts.size(), before) << "the master data has texts";
    return texts;
}

// The characters of a text the face has no glyph for.
std::string Missing(platform::SdlFonts& fonts, SdlFace face, const std::string& text) {
    std::string missing;
    for (platform::Utf8::Char c : platform::Utf8::Chars(text))
        if (!fonts.Provides(face, c.codePoint)) missing += text.substr(c.begin, c.end - c.begin);
    return missing;
}

TEST(DesktopShippedText, EveryTextIsInEveryLanguageAndDrawsWithTheShippedFonts) {
    platform::SdlFonts fonts;
    ASSERT_TRUE(fonts.Open()) << "no font installed";
    ASSERT_NE(fonts.Path(SdlFace::System), fonts.Path(SdlFace::Game)) << "no font with Hangul installed";
    const struct {
        const char* Language;
        SdlFace Face;
    } languages[] = {{"Jp", SdlFace::Game}, {"En", SdlFace::Game}, {"Kr", SdlFace::System}, {"Ch", SdlFace::System}};
    for (const ShippedText& text : AllShippedTexts()) {
        SCOPED_TRACE(text.Where);
        ASSERT_TRUE(text.Languages.is_object());
        for (const auto& language : languages) {
            SCOPED_TRACE(language.Language);
            const auto found = text.Languages.find(language.Language);
            ASSERT_TRUE(found != text.Languages.end() && found->is_string());
            const std::string shown = found->get<std::string>();
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(Missing(fonts, language.Face, shown), "") << shown;
            EXPECT_EQ(fonts.FaceFor(language.Face, shown), language.Face);
        }
    }
}

// A text in a script the game's font lacks is drawn with the system font, so
// a widget without the language add-on still shows it.
TEST(DesktopShippedText, ATextTheGameFontCannotDrawFallsToTheSystemFont) {
    platform::SdlFonts fonts;
    ASSERT_TRUE(fonts.Open());
    const struct {
        const char* Text;
        SdlFace Wanted;
        SdlFace Drawn;
    } cases[] = {
        {"Network Error", SdlFace::Game, SdlFace::Game},
        {"通信エラー", SdlFace::Game, SdlFace::Game},
        {"통신 오류", SdlFace::Game, SdlFace::System},
        {"网络错误", SdlFace::Game, SdlFace::System},
        {"통신 오류", SdlFace::System, SdlFace::System},
        {"", SdlFace::Game, SdlFace::Game},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(fonts.FaceFor(c.Wanted, c.Text), c.Drawn);
        EXPECT_TRUE(fonts.Covers(c.Drawn, c.Text));
    }
}

}  // namespace
