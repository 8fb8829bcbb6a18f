// tower-game: the game in its window. Without a display it says how to run it instead.
#include <cstdio>
#include <string>
#include <vector>

#include "app/TowerGameApp.h"
#include "app/TowerGameOptions.h"
#include "platform/TowerDebugLog.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help counts only as the first argument; anywhere later Parse rejects it as unknown.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(TowerGameOptions::Usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    std::optional<TowerGameOptions> options = TowerGameOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "tower-game: %s\n%s", error.c_str(), TowerGameOptions::Usage().c_str());
        // Exit code 2 marks a bad command line, apart from the 1 of a failed start.
        return 2;
    }
    // Declared before the app, which keeps a reference to it, so it is destroyed after the app.
    TowerStderrLog log;
    TowerGameApp app(std::move(*options), log);
    if (!app.Start(error)) {
        std::fprintf(stderr, "tower-game: %s\n", error.c_str());
        return 1;
    }
    return app.Run();
}
