/*
 * Creates silent audio channels, scales them and folds a tail back onto the start for looping.
 */
#include "TowerAudioBuffer.h"

#include <algorithm>

// A channel count of 0 or less still makes one channel.
TowerAudioBuffer::TowerAudioBuffer(int sampleRate, int channelCount, std::size_t frameCount)
    : sampleRate(sampleRate),
      channels(static_cast<std::size_t>(std::max(channelCount, 1)), std::vector<float>(frameCount, 0.0f)) {}

void TowerAudioBuffer::Scale(double gain) {
    for (auto& channel : channels) {
        for (float& sample : channel) {
            sample = static_cast<float>(sample * gain);
        }
    }
}

void TowerAudioBuffer::WrapTailOntoStart(std::size_t loopFrames) {
    // A zero length would make the modulo below divide by zero, so the buffer is left as it is.
    if (loopFrames == 0) {
        return;
    }
    for (auto& channel : channels) {
        for (std::size_t i = loopFrames; i < channel.size(); ++i) {
            // With loopFrames 4, frame 9 is added to frame 1. Sources lie past the loop and
            // targets inside it, so no sum is folded twice.
            channel[i % loopFrames] += channel[i];
        }
        // Also pads a shorter channel with silence up to loopFrames.
        channel.resize(loopFrames, 0.0f);
    }
}
