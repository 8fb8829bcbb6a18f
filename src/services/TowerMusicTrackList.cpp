/*
 * Turns the text of a track list into a map from track name to length in seconds, and answers
 * lookups in it. Parsing is all or nothing: the first malformed line ends it with a message and no
 * list. Blank and comment-only lines are skipped but still counted, so the reported number matches
 * the text.
 */
#include "services/TowerMusicTrackList.h"

#include <charconv>
#include <cmath>
#include <sstream>

std::optional<TowerMusicTrackList> TowerMusicTrackList::Parse(std::string_view text, std::string& error) {
    TowerMusicTrackList list;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const auto comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name)) {
            continue;
        }
        // Converted without the locale, so a decimal comma in the player's locale changes nothing.
        std::string secondsText;
        std::string extra;
        // A missing length leaves secondsText empty and a third field lands in extra; the check
        // below rejects both.
        fields >> secondsText >> extra;
        double seconds = 0.0;
        const char* end = secondsText.data() + secondsText.size();
        const auto [ptr, ec] = std::from_chars(secondsText.data(), end, seconds);
        // from_chars stops at the first character it cannot use: "75s" gives 75 with ptr short of
        // end, so the line is refused.
        if (secondsText.empty() || ec != std::errc() || ptr != end || !extra.empty() ||
            !std::isfinite(seconds) || seconds <= 0.0) {
            error = "music track list, line " + std::to_string(lineNumber) + ": expected \"NAME SECONDS\"";
            return std::nullopt;
        }
        // A name listed twice keeps the length from its last line.
        list.Set(name, static_cast<float>(seconds));
    }
    return list;
}

std::optional<float> TowerMusicTrackList::LengthSecondsOf(std::string_view name) const {
    const auto found = lengths.find(name);
    return found == lengths.end() ? std::nullopt : std::optional<float>(found->second);
}
