#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The length of every music track, from the "music_tracks" list the sound tool writes beside the
// tracks: one "NAME SECONDS" a line, '#' starting a comment. The audio layer cannot tell a track's
// length, and the sound manager needs it to fade a track out and change to the next.
class TowerMusicTrackList {
  public:
    // Nothing when a line is not a name and a positive length; `error` names the line.
    static std::optional<TowerMusicTrackList> Parse(std::string_view text, std::string& error);

    void Set(std::string name, float lengthSeconds) { lengths[std::move(name)] = lengthSeconds; }
    std::optional<float> LengthSecondsOf(std::string_view name) const;
    std::size_t Count() const { return lengths.size(); }

  private:
    std::map<std::string, float, std::less<>> lengths;
};
