#pragma once

#include <cstddef>
#include <vector>

// Floating-point audio, one vector per channel, full scale at +-1.
class TowerAudioBuffer {
  public:
    TowerAudioBuffer(int sampleRate, int channelCount, std::size_t frameCount);

    int SampleRate() const { return sampleRate; }
    int ChannelCount() const { return static_cast<int>(channels.size()); }
    std::size_t FrameCount() const { return channels.empty() ? 0 : channels[0].size(); }
    double DurationSeconds() const { return static_cast<double>(FrameCount()) / sampleRate; }

    std::vector<float>& Channel(int index) { return channels[static_cast<std::size_t>(index)]; }
    const std::vector<float>& Channel(int index) const { return channels[static_cast<std::size_t>(index)]; }

    void Scale(double gain);
    // Adds what lies past `loopFrames` back onto the start, again and again, then cuts the buffer to
    // `loopFrames`: the file then plays as the endless repetition would sound.
    void WrapTailOntoStart(std::size_t loopFrames);

  private:
    int sampleRate;
    std::vector<std::vector<float>> channels;
};
