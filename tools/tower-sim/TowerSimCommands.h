#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The simulator's command language: every command, its arguments and its help, in one table.
enum class TowerSimArgKind { SLOT, CODE, INT, NON_NEGATIVE_INT, UP_DOWN, TOP_BOTTOM };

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
};

class TowerSimCommands {
  public:
    static const std::vector<TowerSimCommandSpec>& All();
    static const TowerSimCommandSpec* Find(std::string_view name);
    static std::string HelpText();

    // Parses one script line. Blank and comment lines give nothing and no error; a malformed line
    // gives nothing and sets the message.
    static std::optional<TowerSimCommand> ParseLine(std::string_view line, int lineNumber,
                                                    std::string& error);
};
