/*
 * Pins the byte layout and sample conversion of 16-bit PCM WAV encoding, then the round trip
 * through the decoder and the decoder's refusals. Small readers pull little-endian numbers and
 * four-character tags straight out of the encoded bytes, so the header checks do not depend on the
 * decoder. The refusal cases each damage one byte of a fresh copy of a good file, which keeps them
 * independent of one another.
 */
#include "TowerWavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened first because a uint8_t promotes to signed int, where a value of
    // 0x80 or more shifted by 24 would reach the sign bit.
    return b[at] | (b[at + 1] << 8U) | (b[at + 2] << 16U) | (static_cast<std::uint32_t>(b[at + 3]) << 24U);
}
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8U);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

}  // namespace

TEST(TowerWavFile, HeaderOfAStereo22kHzFile) {
    TowerAudioBuffer buffer(22050, 2, 3);
    const auto bytes = TowerWavFile::Encode(buffer);
    // Three frames of two 2-byte samples are 12 data bytes, so the file has 56 bytes and its RIFF
    // size field holds 48.
    ASSERT_EQ(bytes.size(), 44U + 3 * 4);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16U);
    EXPECT_EQ(U16(bytes, 20), 1U);  // integer PCM
    EXPECT_EQ(U16(bytes, 22), 2U);
    EXPECT_EQ(U32(bytes, 24), 22050U);
    EXPECT_EQ(U32(bytes, 28), 22050U * 4);
    EXPECT_EQ(U16(bytes, 32), 4U);
    EXPECT_EQ(U16(bytes, 34), 16U);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 12U);
}

TEST(TowerWavFile, SamplesAreRoundedClippedAndInterleaved) {
    struct Case {
        float sample;
        std::int16_t expected;
    };
    // Halves round away from zero: 0.5 * 32767 is 16383.5 and gives 16384. Clipping is symmetric,
    // so -3.0 stops at -32767, not -32768.
    const Case cases[] = {{0.0f, 0},       {1.0f, 32767}, {-1.0f, -32767}, {2.0f, 32767},
                          {-3.0f, -32767}, {0.5f, 16384}, {-0.5f, -16384}, {1.0f / 32767.0f, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TowerWavFile::ToPcm16(c.sample), c.expected) << c.sample;
    }
    TowerAudioBuffer buffer(44100, 2, 1);
    buffer.Channel(0)[0] = 0.5f;
    buffer.Channel(1)[0] = -1.0f;
    const auto bytes = TowerWavFile::Encode(buffer);
    EXPECT_EQ(U16(bytes, 44), 16384U);
    EXPECT_EQ(static_cast<std::int16_t>(U16(bytes, 46)), -32767);
}

TEST(TowerWavFile, ReadsBackWhatItWrote) {
    TowerAudioBuffer buffer(44100, 1, 100);
    for (std::size_t i = 0; i < 100; ++i) {
        buffer.Channel(0)[i] = static_cast<float>(i) / 100.0f - 0.5f;
    }
    std::string error;
    const auto decoded = TowerWavFile::Decode(TowerWavFile::Encode(buffer), error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->SampleRate(), 44100);
    EXPECT_EQ(decoded->ChannelCount(), 1);
    ASSERT_EQ(decoded->FrameCount(), 100U);
    for (std::size_t i = 0; i < 100; ++i) {
        // Encoding rounds to whole 16-bit steps, so equality is only expected to within one step.
        EXPECT_NEAR(decoded->Channel(0)[i], buffer.Channel(0)[i], 1.0 / 32767.0);
    }
}

TEST(TowerWavFile, RefusesWhatIsNot16BitPcm) {
    TowerAudioBuffer buffer(44100, 1, 4);
    const auto good = TowerWavFile::Encode(buffer);
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"not RIFF", 0, 'X'},
        {"floating-point format", 20, 3},
        {"8-bit samples", 34, 8},
        {"a chunk longer than the file", 43, 0x7F},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        bytes[c.offset] = c.value;
        std::string error;
        EXPECT_FALSE(TowerWavFile::Decode(bytes, error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // The first 36 bytes end just before the "data" tag: the format is complete but no samples
    // chunk follows.
    std::string error;
    EXPECT_FALSE(
        TowerWavFile::Decode(std::vector<std::uint8_t>(good.begin(), good.begin() + 36), error).has_value());
}
