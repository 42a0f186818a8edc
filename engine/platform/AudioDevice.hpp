#pragma once
// Plays 16-bit mono PCM clips on a fixed set of mixer channels (SDL2_mixer). When no
// output device opens (no sound hardware, a refusing driver), every call is a silent
// no-op, so callers never need a second path, and error() says why in one line; the
// audio libraries' own complaints on the way are kept off the error output. SDL_mixer is
// process-wide: only one AudioDevice may exist at a time.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

class AudioDevice {
 public:
  using ClipId = int;
  static constexpr ClipId NO_CLIP = -1;

  // Opens the default output at exactly this rate, mono, signed 16-bit; SDL converts to
  // whatever the hardware runs at.
  AudioDevice(int sample_rate, int channel_count);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool is_open() const { return open_; }
  // Why no output opened; empty when it did.
  const std::string& error() const { return error_; }
  int channel_count() const { return open_ ? channel_count_ : 0; }

  // Copies the samples into a clip kept until the device closes; NO_CLIP when closed
  // or the clip is empty.
  ClipId add_clip(std::span<const std::int16_t> samples);
  // Starts the clip from its beginning on `channel`, cutting off what that channel was
  // playing. False when nothing was started.
  bool play(int channel, ClipId clip);
  // The clip last started on `channel` (whether or not it is still sounding); NO_CLIP
  // when none.
  ClipId clip_on_channel(int channel) const;

 private:
  struct Clip {
    std::vector<std::uint8_t> bytes;  // little-endian 16-bit samples
    Mix_Chunk* chunk = nullptr;
  };

  std::string error_;
  bool open_ = false;
  bool sdl_audio_ = false;
  int channel_count_ = 0;
  std::vector<Clip> clips_;
};

}  // namespace eng
