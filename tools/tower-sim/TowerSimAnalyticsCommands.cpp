// The simulator's analytics file, read back as it grows, and the rate-the-game request the match
// screen shows with its two buttons.

#include <fstream>
#include <string>

#include "TowerSimSession.h"
#include "core/TowerScreenAnalytics.h"
#include "data/TowerPrefsManager.h"

// Reads the analytics file onward from where the previous call stopped, and takes the
// rate-the-game request through being shown and answered. The read position and the flag that the
// request shows both live in the session, so each command depends on what earlier commands left
// there. A rate command without arguments must show the request before one with an answer is
// accepted.
TowerSimResult TowerSimSession::Analytics(const TowerSimCommand&) {
    TowerSimResult result;
    auto& events = result.json["events"];
    events = nlohmann::ordered_json::array();
    std::ifstream in(analyticsPath, std::ios::binary);
    // Skips the bytes that earlier calls have counted, so a repeated call reports only the events
    // appended since.
    in.seekg(static_cast<std::streamoff>(analyticsReadBytes));
    std::string line;
    while (std::getline(in, line)) {
        // The newline that getline removed is counted again: a line of 30 characters moves the
        // position by 31. Binary mode keeps characters and file bytes equal.
        analyticsReadBytes += line.size() + 1;
        // service, name, parameter and value, tab-separated; shown with spaces and "=".
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(line.substr(start));
        // Pads a short line with empty fields, so that the four indexes below are valid, and drops
        // what follows the fourth.
        fields.resize(4);
        result.lines.push_back(
            "  " + fields[0] + " " + fields[1] +
            (fields[2].empty() && fields[3].empty() ? "" : " " + fields[2] + "=" + fields[3]));
        events.push_back(
            {{"service", fields[0]}, {"name", fields[1]}, {"param", fields[2]}, {"value", fields[3]}});
    }
    // The heading goes in front last, because the count is known only after the loop.
    result.lines.insert(result.lines.begin(), events.empty() ? "analytics: no event since the last call"
                                                             : "analytics: " + std::to_string(events.size()) +
                                                                   " event(s) since the last call");
    return result;
}

TowerSimResult TowerSimSession::Rate(const TowerSimCommand& command) {
    TowerSimResult result;
    if (RequireMatch(result) == nullptr) {
        return result;
    }
    TowerScreenAnalytics screenEvents(game->AnalyticsEventManager());
    if (command.args.empty()) {
        if (isRatePanelShown) {
            return Refuse("the rate-the-game request already shows");
        }
        if (!game->IsPendingRateTheGame()) {
            return Refuse("no rating request is due");
        }
        screenEvents.RateGamePanelShown();
        // Recorded on showing, so it holds whatever the answer will be.
        game->PrefsManager().SetAskedRateTheGameNow(true);
        isRatePanelShown = true;
        result.lines.push_back("the rate-the-game request shows");
        return result;
    }
    if (!isRatePanelShown) {
        return Refuse("the rate-the-game request does not show");
    }
    // Either answer closes the request; a first argument other than "accept" counts as a
    // rejection.
    isRatePanelShown = false;
    if (command.args[0] == "accept") {
        screenEvents.RateGameAccepted();
        game->ExecuteRateTheGame();
        result.lines.push_back("rating accepted: the store page opens");
    } else {
        screenEvents.RateGameRejected();
        result.lines.push_back("rating rejected");
    }
    return result;
}
