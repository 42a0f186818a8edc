#pragma once
// Tone segments rendered into 16-bit PCM: each segment glides linearly from f0 to f1
// (0 Hz is silence) under a short rise and a long fall. One phase runs through all
// segments of a cue, so consecutive tones join without a jump and silences hold it.

#include <cstdint>
#include <span>
#include <vector>

namespace game {

enum class Waveform { sine, triangle, square };

struct ToneSegment {
  double f0 = 0.0;
  double f1 = 0.0;
  double duration = 0.0;  // seconds
  double amplitude = 0.0;
  Waveform wave = Waveform::sine;
};

// Samples of one segment at `sample_rate`: the duration times the rate, cut to a whole
// number, at least one.
int segment_samples(const ToneSegment& segment, int sample_rate);

std::vector<std::int16_t> synthesise(std::span<const ToneSegment> segments, int sample_rate);

}  // namespace game
