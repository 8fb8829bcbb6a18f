/*
 * Converts audio buffers to and from WAV bytes, with file access kept in thin wrappers around the
 * in-memory Encode and Decode. Encode writes a fixed header and then the samples frame by frame.
 * Decode walks the chunks instead, so it also accepts files with extra chunks between the format
 * and the data. Both build on little-endian helpers that work the same on any host byte order.
 */
#include "TowerWavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Low byte first: 0x1234 is stored as 34 12. Bits above the lower 16 are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFU);
    PutU16(out, value >> 16U);
}

// Tags are exactly four characters, and the terminator isn't written.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Doesn't check the length; the caller must know that both bytes exist.
std::uint32_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8U);
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return GetU16(in, at) | (GetU16(in, at + 2) << 16U);
}

// Checks the length before comparing, so input that is too short simply doesn't match.
bool HasTag(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag) {
    return in.size() >= at + 4 && std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

// Full scale is symmetric: -1 becomes -32767, and -32768 is never produced.
std::int16_t TowerWavFile::ToPcm16(float sample) {
    const double clipped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0));
}

std::vector<std::uint8_t> TowerWavFile::Encode(const TowerAudioBuffer& buffer) {
    const auto channels = static_cast<std::uint32_t>(buffer.ChannelCount());
    const auto frames = static_cast<std::uint32_t>(buffer.FrameCount());
    // Bytes in one frame over all channels, so 4 for stereo.
    const std::uint32_t blockAlign = channels * 2U;
    const std::uint32_t dataBytes = frames * blockAlign;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and the size field themselves, 8 of the 44 header bytes.
    PutU32(out, 36U + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16U);
    PutU16(out, 1U);  // integer PCM
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(buffer.SampleRate()));
    // Bytes per second: 44100 Hz stereo gives 176400.
    PutU32(out, static_cast<std::uint32_t>(buffer.SampleRate()) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16U);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        for (std::uint32_t ch = 0; ch < channels; ++ch) {
            // Going through the unsigned type keeps the bit pattern, so -1 is stored as FF FF.
            const auto value = static_cast<std::uint16_t>(ToPcm16(buffer.Channel(static_cast<int>(ch))[f]));
            PutU16(out, value);
        }
    }
    return out;
}

bool TowerWavFile::Write(const TowerAudioBuffer& buffer, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = Encode(buffer);
    // If opening fails, the write does nothing and the stream stays failed, so the check at the
    // end covers both.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<TowerAudioBuffer> TowerWavFile::Decode(const std::vector<std::uint8_t>& in,
                                                     std::string& error) {
    if (!HasTag(in, 0, "RIFF") || !HasTag(in, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<std::uint32_t> channels;
    std::uint32_t sampleRate = 0;
    std::size_t at = 12;
    // Eight bytes are the least a chunk needs for its tag and size; a shorter tail is ignored.
    while (at + 8 <= in.size()) {
        const std::uint32_t size = GetU32(in, at + 4);
        const std::size_t body = at + 8;
        if (body + size > in.size()) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (HasTag(in, at, "fmt ")) {
            // The size is tested first, as the fields read after it lie within those 16 bytes.
            if (size < 16 || GetU16(in, body) != 1U || GetU16(in, body + 14) != 16U) {
                error = "not 16-bit integer PCM";
                return std::nullopt;
            }
            channels = GetU16(in, body + 2);
            sampleRate = GetU32(in, body + 4);
        } else if (HasTag(in, at, "data")) {
            // The format must have been read already, because the frame count depends on the
            // channels.
            if (!channels || *channels == 0 || sampleRate == 0) {
                error = "data before a valid format chunk";
                return std::nullopt;
            }
            // A trailing partial frame is dropped: 10 bytes of stereo make 2 frames.
            const std::size_t frames = size / (*channels * 2U);
            TowerAudioBuffer buffer(static_cast<int>(sampleRate), static_cast<int>(*channels), frames);
            for (std::size_t f = 0; f < frames; ++f) {
                for (std::uint32_t ch = 0; ch < *channels; ++ch) {
                    const auto raw = static_cast<std::int16_t>(GetU16(in, body + (f * *channels + ch) * 2U));
                    // Divides by the factor ToPcm16 multiplies by, so encoding again gives the
                    // same values, except that -32768 becomes -32767.
                    buffer.Channel(static_cast<int>(ch))[f] = static_cast<float>(raw / 32767.0);
                }
            }
            return buffer;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1U);
    }
    error = "no data chunk";
    return std::nullopt;
}

std::optional<TowerAudioBuffer> TowerWavFile::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}
