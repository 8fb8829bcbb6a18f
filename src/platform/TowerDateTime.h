#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local wall-clock date-time (the device's civil time, no zone attached), to the microsecond.
// Arithmetic is plain civil arithmetic, as the device clock shows it.
class TowerDateTime {
  public:
    TowerDateTime() = default;

    static TowerDateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                                   int microsecond = 0);
    static TowerDateTime FromMicrosSinceEpoch(std::int64_t micros);
    // Accepts "YYYY-MM-DDTHH:MM:SS" with an optional ".ffffff" fraction ('T' or a blank between).
    static std::optional<TowerDateTime> ParseIso(std::string_view text);

    std::string ToIsoString() const;
    std::int64_t MicrosSinceEpoch() const { return micros; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Microsecond() const;

    TowerDateTime AddSeconds(double seconds) const;
    TowerDateTime AddWholeSeconds(std::int64_t seconds) const;
    // this − other, in seconds.
    double SecondsSince(const TowerDateTime& other) const;

    auto operator<=>(const TowerDateTime&) const = default;

  private:
    explicit TowerDateTime(std::int64_t m) : micros(m) {}
    struct Civil {
        int year, month, day, hour, minute, second, microsecond;
    };
    Civil ToCivil() const;

    std::int64_t micros = 0;  // since 1970-01-01T00:00:00 local civil time
};
