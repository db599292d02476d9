/*
 * Feeds small scripts to AdvScriptParser::Parse and checks the commands that come out: their type,
 * line number, source text and parameter values. A script line is a command name followed by
 * comma-separated Key:Value parameters, and a semicolon starts a comment. Parse returns owning
 * pointers to the base type, so the tests compare dynamic types or cast by reference, where a
 * wrong type throws and fails the test. Message texts come from a table that has to be in place
 * before parsing. The last test covers the number readers in ScriptValues on their own.
 */
#include "game/scenario/AdvScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ScenarioTestTexts.h"
#include "game/scenario/AdvScriptMessage.h"
#include "game/scenario/AdvScriptMotion.h"
#include "game/scenario/AdvScriptSound.h"
#include "game/scenario/AdvScriptView.h"
#include "game/scenario/ScriptValues.h"

namespace {

// The entry Empty has no Jp text, which gives a message without a text, while a tag missing from
// the table gives "{NONE}".
const char* kTexts = R"({"Texts":[
  {"TextTag":"Hello","TextMsg":{"Jp":"やあ、{0}。","En":"Hi, {0}."}},
  {"TextTag":"Empty","TextMsg":{"En":"only English"}}]})";

// Command type and line of each parsed command, in order.
struct Parsed {
    // What typeid returns as a name is up to the compiler, so it is compared only with TypeOf from
    // the same build.
    std::string type;
    int line;
    bool operator==(const Parsed&) const = default;
};

std::vector<Parsed> Summary(const std::vector<std::unique_ptr<AdvScriptCommand>>& commands) {
    std::vector<Parsed> out;
    // The pointer is dereferenced inside typeid to get the actual class of the command and not the
    // base type.
    for (const auto& c : commands) out.push_back({typeid(*c).name(), c->Line});
    return out;
}

std::string Type(const AdvScriptCommand& c) { return typeid(c).name(); }
template <class T>
std::string TypeOf() {
    return typeid(T).name();
}

TEST(AdvScriptParser, LinesCommentsCaseAndUnknownNames) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<Parsed> expected;
    };
    const std::vector<Case> cases = {
        {"empty text", "", {}},
        {"comment only and empty lines", "; opening\n\n\n;Wait\n", {}},
        {"wait with a trailing comment", "Wait; then go on\n", {{TypeOf<AdvScriptWait>(), 1}}},
        {"blanks before the name", "\n  Wait\n", {{TypeOf<AdvScriptWait>(), 2}}},
        {"lower case is no command", "message, Tag:Hello\nWait", {{TypeOf<AdvScriptWait>(), 2}}},
        {"unknown and empty names skipped", "Dance, Speed:2\n, Tag:Hello\nSe, Name:x", {{TypeOf<AdvScriptSe>(), 3}}},
        {"CR-only lines count as lines", "\r\n\r\nStopBgm\r\n", {{TypeOf<AdvScriptStopBgm>(), 3}}},
        {"ends inside a command", "Wait\nMove, Instance:Dizi, Spe", {{TypeOf<AdvScriptWait>(), 1}, {TypeOf<AdvScriptMove>(), 2}}},
        {"ends inside a key", "View, Instance", {{TypeOf<AdvScriptView>(), 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Summary(AdvScriptParser::Parse(c.script)), c.expected) << c.name;
}

TEST(AdvScriptParser, CrLfAndLfGiveTheSameCommandsAndValues) {
    const std::string lf =
        "; opening scene\nView, Instance:Dizi, Image:Dizi, Position:Left\n\n"
        "Move,Instance:Dizi ,Position: Right, Speed:fast ; walk\nTilt, Wait:true, Speed:slow\n";
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const auto a = AdvScriptParser::Parse(lf);
    const auto b = AdvScriptParser::Parse(crlf);
    ASSERT_EQ(Summary(a), Summary(b));
    ASSERT_EQ(a.size(), 3u);
    // With CRLF the "\r" stays at the end of Command, though the values are read without it. In
    // the Move line it falls behind the semicolon and is cut off with the comment, so entry 1 has
    // none.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i]->Command, a[i]->Command + (i == 1 ? "" : "\r")) << i;

    // The worked example of the format.
    const auto& view = dynamic_cast<const AdvScriptView&>(*b[0]);
    EXPECT_EQ(view.Line, 2);
    EXPECT_EQ(view.Name, "Dizi");
    EXPECT_EQ(view.Chara, AdventureScreen::CharacterType::Dizi);
    EXPECT_EQ(view.Position, AdventureScreen::PositionType::Left);
    EXPECT_EQ(view.Speed(), 1.0f);
    const auto& move = dynamic_cast<const AdvScriptMove&>(*b[1]);
    EXPECT_EQ(move.Line, 4);
    EXPECT_EQ(move.Instance(), "Dizi");
    EXPECT_EQ(move.Position(), AdventureScreen::PositionType::Right);
    // The Move line has no Wait parameter, so this is the default.
    EXPECT_TRUE(move.Waits());
    EXPECT_EQ(move.Speed(), 2.0f);
    // Command ends before the semicolon and keeps its blanks, while the values read from it are
    // trimmed: "Dizi " gives "Dizi".
    EXPECT_EQ(move.Command, "Move,Instance:Dizi ,Position: Right, Speed:fast ");
    const auto& tilt = dynamic_cast<const AdvScriptTilt&>(*b[2]);
    EXPECT_TRUE(tilt.Waits());
    EXPECT_EQ(tilt.Speed(), 0.5f);
}

TEST(AdvScriptParser, ParametersWithAndWithoutDefaults) {
    struct Case {
        const char* line;
        std::optional<std::string> instance;
        bool wait;
        float speed;
    };
    // A missing Wait means true, but Wait with another text than "true" means false, so Wait:True
    // and no Wait at all give opposite results.
    const Case cases[] = {
        {"Nod", std::nullopt, true, 1.0f},
        {"Nod, Instance:Vuze, Wait:false, Speed:0.25", "Vuze", false, 0.25f},
        {"Nod, Wait:True", std::nullopt, false, 1.0f},                     // only "true" is true
        {"Nod, Speed:3:extra", std::nullopt, true, 3.0f},                  // a second ":" ends the value
        {"Nod, Speed:quick, Instance:A, Instance:B", "B", true, 1.0f},     // bad number ignored, last key wins
        {"Nod, Speed:0", std::nullopt, true, 1.0f},                        // a speed that never ends is ignored
        {"Nod, Instance, Speed 2, Colour:red", std::nullopt, true, 1.0f},  // no ":" or unknown key
    };
    for (const Case& c : cases) {
        const auto commands = AdvScriptParser::Parse(c.line);
        ASSERT_EQ(commands.size(), 1u) << c.line;
        const auto& nod = dynamic_cast<const AdvScriptNod&>(*commands[0]);
        EXPECT_EQ(nod.Instance(), c.instance) << c.line;
        EXPECT_EQ(nod.Waits(), c.wait) << c.line;
        EXPECT_EQ(nod.Speed(), c.speed) << c.line;
    }
    const auto tilt = AdvScriptParser::Parse("Tilt");
    // Without an Instance, Tilt answers "none" where Nod answers nullopt.
    EXPECT_EQ(dynamic_cast<const AdvScriptTilt&>(*tilt[0]).Instance(), "none");

    const auto view = AdvScriptParser::Parse("View, Instance:V, Image:Vuze2, Position:Top, Speed:slow");
    const auto& v = dynamic_cast<const AdvScriptView&>(*view[0]);
    EXPECT_EQ(v.Chara, AdventureScreen::CharacterType::Vuze2);
    EXPECT_EQ(v.Position, AdventureScreen::PositionType::Center);  // no match keeps the default
    EXPECT_EQ(v.Speed(), 0.5f);

    const auto bgm = AdvScriptParser::Parse("ChangeBgm, Name:Theme, IntroLoop:2.5\nChangeBgm, IntroLoop:abc");
    EXPECT_EQ(dynamic_cast<const AdvScriptChangeBgm&>(*bgm[0]).BgmName(), "Theme");
    EXPECT_EQ(dynamic_cast<const AdvScriptChangeBgm&>(*bgm[0]).IntroLoop(), 2.5f);
    EXPECT_EQ(dynamic_cast<const AdvScriptChangeBgm&>(*bgm[1]).IntroLoop(), 0.0f);

    const auto remove = AdvScriptParser::Parse("Remove, Type:All\nRemove, Instance:X\nRemove, Type:Every");
    EXPECT_TRUE(dynamic_cast<const AdvScriptRemove&>(*remove[0]).All);
    EXPECT_EQ(dynamic_cast<const AdvScriptRemove&>(*remove[1]).Name, "X");
    EXPECT_FALSE(dynamic_cast<const AdvScriptRemove&>(*remove[2]).All);
}

TEST(AdvScriptParser, MessagesTakeTheirTextWhileParsedAndCommentsKeepOneWord) {
    // MessageText is already filled when Parse returns, so the table must exist before the call.
    // The {0} is still in the text afterwards.
    ScenarioTestTexts texts(kTexts);
    const auto commands = AdvScriptParser::Parse(
        "Message, Name:zadi, Instance:Dizi, Tag:Hello\nMessage, Tag:Missing\nMessage, Tag:Empty\n"
        "Message\nComment, end of scene\nComment");
    ASSERT_EQ(commands.size(), 6u);
    const auto& hello = dynamic_cast<const AdvScriptMessage&>(*commands[0]);
    EXPECT_EQ(hello.CharaName, "zadi");
    EXPECT_EQ(hello.InstanceName, "Dizi");
    EXPECT_EQ(hello.MessageText, "やあ、{0}。");
    EXPECT_EQ(dynamic_cast<const AdvScriptMessage&>(*commands[1]).MessageText, "{NONE}");
    EXPECT_EQ(dynamic_cast<const AdvScriptMessage&>(*commands[2]).MessageText, std::nullopt);
    const auto& plain = dynamic_cast<const AdvScriptMessage&>(*commands[3]);
    EXPECT_EQ(plain.CharaName, "NONE");
    EXPECT_EQ(plain.InstanceName, "");
    const auto& comment = dynamic_cast<const AdvScriptComment&>(*commands[4]);
    // The value stops at the first blank, so "end of scene" gives "end". Unlike text after a
    // semicolon, Comment is a command and comes out of Parse, but its Line and Command stay at 0
    // and "" instead of naming the source line.
    EXPECT_EQ(comment.Comment(), "end");
    EXPECT_EQ(comment.Line, 0);
    EXPECT_EQ(comment.Command, "");
    EXPECT_EQ(dynamic_cast<const AdvScriptComment&>(*commands[5]).Comment(), std::nullopt);
}

TEST(AdvScriptParser, TheBuiltInSampleShowsThreeHeroesSpeaking) {
    const auto sample = AdvScriptParser::TestCreate();
    std::vector<std::string> types;
    for (const auto& c : sample) types.push_back(Type(*c));
    // The checks below rely on positions in this list: entry 2 is the third view, 4 the second
    // message and 7 the final remove.
    const std::vector<std::string> expected = {
        TypeOf<AdvScriptView>(),    TypeOf<AdvScriptView>(),    TypeOf<AdvScriptView>(), TypeOf<AdvScriptMessage>(),
        TypeOf<AdvScriptMessage>(), TypeOf<AdvScriptMessage>(), TypeOf<AdvScriptWait>(), TypeOf<AdvScriptRemove>()};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(dynamic_cast<const AdvScriptView&>(*sample[2]).Name, "Dizi3");
    EXPECT_EQ(dynamic_cast<const AdvScriptMessage&>(*sample[4]).MessageText, "こんにちは。");
    EXPECT_TRUE(dynamic_cast<const AdvScriptRemove&>(*sample[7]).All);
}

}  // namespace

TEST(ScriptNumbers, OnlyFiniteDecimalNumbersReplaceTheDefault) {
    struct Case {
        const char* text;
        float expected;  // the default 7 stays when the text is refused
    };
    // 1e40 is a well-formed number but beyond the largest float, about 3.4e38, and "2,5" is
    // refused whole instead of being read as 2.
    const std::vector<Case> cases = {
        {"1.5", 1.5f}, {"+2", 2.0f}, {"-0.25", -0.25f}, {"inf", 7.0f},  {"-inf", 7.0f},
        {"infinity", 7.0f}, {"nan", 7.0f}, {"NAN", 7.0f}, {"1e40", 7.0f}, {"", 7.0f},
        {"2,5", 7.0f},
    };
    for (const Case& c : cases) {
        // 7 is not among the numbers written in the table, so a variable still at 7 shows a
        // refusal.
        float number = 7.0f;
        ScriptValues::ReadNumber(c.text, number);
        EXPECT_EQ(number, c.expected) << '"' << c.text << '"';
        float speed = 7.0f;
        ScriptValues::ReadSpeed(c.text, speed);
        // ReadSpeed also refuses numbers that are not above zero: "-0.25" gives -0.25 through
        // ReadNumber but leaves speed at 7.
        EXPECT_EQ(speed, c.expected > 0.0f ? c.expected : 7.0f) << '"' << c.text << '"';
    }
}
