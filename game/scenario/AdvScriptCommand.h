#pragma once
// One command of a scenario script. The parser builds one per script line that
// names a command; the interpreter makes it current, calls Init once and then
// Execute every frame until IsNextCommand lets it go on.
#include <optional>
#include <string>
#include <string_view>

class AdventureScreen;
class MessageWindow;
struct AdventureParam;

class AdvScriptCommand {
public:
    struct AdvScriptParam {
        std::string Name;
        std::string Value;
    };

    virtual ~AdvScriptCommand() = default;

    // Line number from 1 over all lines of the script; 0 for a comment.
    int Line = 0;
    // The source line after the comment cut, line end included.
    std::string Command;

    virtual void Load(int index, const std::string& text);
    virtual void LoadParam(const AdvScriptParam& param);
    virtual void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param);
    virtual void Execute(AdventureScreen& screen, MessageWindow& message, AdventureParam& param);
    virtual bool IsNextCommand() const { return true; }
    virtual bool IsSkip() const { return true; }

    static std::optional<AdvScriptParam> GetParam(std::string_view text);
    // "fast" 2, "slow" 0.5, else the number; none when it is no number.
    static std::optional<float> CalcSpeed(std::string_view text);
    // A decimal number with a point, the whole value; none otherwise.
    static std::optional<float> ParseNumber(std::string_view text);
    static bool ParseFlag(std::string_view text) { return text == "true"; }
    // Script errors have no audience in a running game; reports are dropped.
    static void ErrorCall(std::string_view prefix);
};
