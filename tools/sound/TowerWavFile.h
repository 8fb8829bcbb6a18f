#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TowerAudioBuffer.h"

// 16-bit PCM WAV files: the canonical 44-byte header, little-endian, channels interleaved.
class TowerWavFile {
  public:
    // The file's bytes; samples are clipped to +-1 and rounded to the nearest step.
    static std::vector<std::uint8_t> Encode(const TowerAudioBuffer& buffer);
    static bool Write(const TowerAudioBuffer& buffer, const std::filesystem::path& path);
    // Nothing when the bytes are not a 16-bit PCM WAV file; `error` says why.
    static std::optional<TowerAudioBuffer> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);
    static std::optional<TowerAudioBuffer> Read(const std::filesystem::path& path, std::string& error);

    static std::int16_t ToPcm16(float sample);
};
