#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The simulator's command language: every command, its arguments and its help, in one table.
// An argument kind ending in _OPTIONAL may be left out (it is always the last argument).
enum class TowerSimArgKind {
    SLOT,
    CODE,
    INT,
    NON_NEGATIVE_INT,
    UP_DOWN,
    TOP_BOTTOM,
    COLLECT_KIND,
    DUMP_SECTION_OPTIONAL,
    QUEST_ACTION_OPTIONAL,
    AD_KIND,
    AD_FILL,
    SECONDS_OPTIONAL,
    VIDEO_ACTION,
    WORD_OPTIONAL,
    INTERSTITIAL_ACTION_OPTIONAL,
    RATE_ACTION_OPTIONAL,
    TUTORIAL_EVENT
};

struct TowerSimCommandSpec {
    std::string_view name;
    std::vector<TowerSimArgKind> args;
    std::string_view usage;
    std::string_view help;
    // Empty when the command works; otherwise the feature it waits for.
    std::string_view waitsFor;
};

struct TowerSimCommand {
    const TowerSimCommandSpec* spec = nullptr;
    std::vector<std::string> args;
    int lineNumber = 0;
    std::string text;

    long long IntArg(std::size_t index) const;
    // The argument, or the fallback when an optional one was left out.
    std::string ArgOr(std::size_t index, const std::string& fallback) const {
        return index < args.size() ? args[index] : fallback;
    }
};

class TowerSimCommands {
  public:
    static constexpr std::string_view COLLECT_KINDS[] = {"gift", "praise", "banner", "billboards"};
    static constexpr std::string_view AD_KINDS[] = {"banner", "interstitial", "video", "native", "all"};
    static constexpr std::string_view AD_FILLS[] = {"always", "never", "after", "fail-next", "fail-destroy"};
    static constexpr std::string_view VIDEO_ACTIONS[] = {"offer",      "reject", "gems", "billboard",
                                                         "accelerate", "unlock", "skip", "finish"};

    static const std::vector<TowerSimCommandSpec>& All();
    static const TowerSimCommandSpec* Find(std::string_view name);
    static std::string HelpText();

    // Parses one script line. Blank and comment lines give nothing and no error; a malformed line
    // gives nothing and sets the message.
    static std::optional<TowerSimCommand> ParseLine(std::string_view line, int lineNumber,
                                                    std::string& error);
};
