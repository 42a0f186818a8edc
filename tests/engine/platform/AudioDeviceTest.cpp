/*
 * Checks the audio device in two states: silent after refused settings, and open on SDL's dummy
 * driver. Clips are added first, and the returned ids are then played on numbered channels.
 */
#include "engine/platform/AudioDevice.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using eng::AudioDevice;

namespace {
const std::vector<std::int16_t> kTone = {0, 1200, -1200, 32767, -32768, 5};
}

TEST(AudioDevice, RefusedSettingsLeaveASilentDeviceThatAcceptsEveryCall) {
  // The pairs cover a zero rate, zero channels and negative values.
  for (auto [rate, channels] : {std::pair{0, 6}, std::pair{22050, 0}, std::pair{-1, -1}}) {
    AudioDevice device(rate, channels);
    EXPECT_FALSE(device.is_open());
    EXPECT_EQ(device.channel_count(), 0);
    const auto clip = device.add_clip(kTone);
    EXPECT_EQ(clip, AudioDevice::NO_CLIP);
    EXPECT_FALSE(device.play(0, clip));
    EXPECT_EQ(device.clip_on_channel(0), AudioDevice::NO_CLIP);
  }
}

TEST(AudioDevice, DummyOutputPlaysClipsOnChosenChannels) {
  // SDL reads this variable when audio is initialised, so it is set before the device is built;
  // the dummy driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioDevice device(22050, 6);
  ASSERT_TRUE(device.is_open());
  EXPECT_EQ(device.channel_count(), 6);

  // A clip without samples is refused even on an open device.
  EXPECT_EQ(device.add_clip({}), AudioDevice::NO_CLIP);
  const auto a = device.add_clip(kTone);
  const auto b = device.add_clip(std::vector<std::int16_t>(4000, 100));
  ASSERT_NE(a, AudioDevice::NO_CLIP);
  ASSERT_NE(b, AudioDevice::NO_CLIP);
  EXPECT_NE(a, b);

  EXPECT_TRUE(device.play(5, a));
  EXPECT_TRUE(device.play(2, b));
  EXPECT_EQ(device.clip_on_channel(5), a);
  EXPECT_EQ(device.clip_on_channel(2), b);
  EXPECT_EQ(device.clip_on_channel(0), AudioDevice::NO_CLIP);
  // Restarting a channel replaces what it held.
  EXPECT_TRUE(device.play(2, a));
  EXPECT_EQ(device.clip_on_channel(2), a);

  // Six channels are numbered 0 to 5, so 6 and -1 are both out of range.
  EXPECT_FALSE(device.play(6, a));
  EXPECT_FALSE(device.play(-1, a));
  // b + 1 is an id that no add_clip call here has returned.
  EXPECT_FALSE(device.play(0, b + 1));
  EXPECT_FALSE(device.play(0, AudioDevice::NO_CLIP));
  EXPECT_EQ(device.clip_on_channel(6), AudioDevice::NO_CLIP);
}
