#include "engine/platform/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace eng {

namespace {
constexpr int MIX_BUFFER_FRAMES = 1024;

extern "C" void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA, which SDL loads to look for a device, prints a page of configuration errors on a
// machine without sound hardware; its error handler is told to keep them. The library is
// looked up, not linked: where it is missing there is nothing to quiet.
void quiet_alsa_errors() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) {
    reinterpret_cast<int (*)(Handler)>(set)(&quiet_alsa);
  }
}
}  // namespace

AudioDevice::AudioDevice(int sample_rate, int channel_count) {
  if (sample_rate <= 0 || channel_count <= 0) {
    error_ = "no channels";
    return;
  }
  quiet_alsa_errors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  sdl_audio_ = true;
  // No allowed changes: the mixer runs in the clips' own format and SDL adapts it to the
  // hardware, so raw clips can be handed over unconverted.
  if (Mix_OpenAudioDevice(sample_rate, AUDIO_S16LSB, 1, MIX_BUFFER_FRAMES, nullptr, 0) != 0) {
    error_ = Mix_GetError();
    if (error_.empty()) error_ = "no output device";
    return;
  }
  if (Mix_AllocateChannels(channel_count) != channel_count) {
    Mix_CloseAudio();
    error_ = "not enough mixer channels";
    return;
  }
  channel_count_ = channel_count;
  open_ = true;
}

AudioDevice::~AudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& clip : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
  }
  if (sdl_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::ClipId AudioDevice::add_clip(std::span<const std::int16_t> samples) {
  if (!open_ || samples.empty()) return NO_CLIP;
  Clip clip;
  clip.bytes.reserve(samples.size() * 2);
  for (std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    clip.bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    clip.bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  // The chunk points into `bytes`, whose heap buffer stays put when the clip moves.
  clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
  if (!clip.chunk) return NO_CLIP;
  clips_.push_back(std::move(clip));
  return static_cast<ClipId>(clips_.size() - 1);
}

bool AudioDevice::play(int channel, ClipId clip) {
  if (!open_ || channel < 0 || channel >= channel_count_) return false;
  if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return false;
  return Mix_PlayChannel(channel, clips_[static_cast<std::size_t>(clip)].chunk, 0) == channel;
}

AudioDevice::ClipId AudioDevice::clip_on_channel(int channel) const {
  if (!open_ || channel < 0 || channel >= channel_count_) return NO_CLIP;
  const Mix_Chunk* chunk = Mix_GetChunk(channel);
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].chunk == chunk) return static_cast<ClipId>(i);
  }
  return NO_CLIP;
}

}  // namespace eng
