#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

// The sound output of the process: one SDL2_mixer device at 44.1 kHz stereo with a pool of
// mixing channels that grows when every channel is busy, so fire-and-forget effects are never
// queued or cut off by later ones.
//
// Without an open device the output is silent: plays are still recorded and sources still
// keep their play position, so tests and state dumps see the same sequence either way. A
// window run opens the system's default output; a headless run opens one only when asked
// for a driver by name (SDL's "disk" driver writes the mix to the file named by the
// environment variable SDL_DISKAUDIOFILE).
//
// The mixer runs on SDL's audio thread; everything here is called from the main thread.
// Converted clip data lives as long as the device, so a channel never reads freed memory.
class AudioOutput {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;
  // Enough for dozens of overlapping one-shots; the pool doubles when it is full.
  static constexpr int kInitialMixingChannels = 64;
  // About 23 ms at 44.1 kHz: short enough that a tap and its click feel simultaneous.
  static constexpr int kBufferFrames = 1024;

  // One play, as the record keeps it: the clip's name and when it started, by the scene's
  // clock and by the output's: the sample frames the device had mixed by then (0 when
  // silent). The mixer starts a sound with its next buffer, so that is where the sound
  // begins in what the device plays, however late the frames or the device run.
  struct PlayedSound {
    std::string clip;
    int frame = 0;
    float time = 0.0f;
    std::int64_t outputFrame = 0;
  };

  // Opens the device on `driver` (SDL's name, such as "pulseaudio", "alsa" or "disk"), or on
  // SDL's default driver when empty. On failure the output stays silent and the reason is
  // written to the console once per process; returns whether a device is open.
  static bool Open(std::string_view driver = {});
  static void Close();
  static bool IsOpen();
  // The driver in use ("" when silent) and the number of mixing channels.
  static std::string DriverName();
  static int MixingChannels();
  // Sample frames the device has mixed since it opened; 0 when silent.
  static std::int64_t MixedFrames();

  // Starts `clip` once at `volume` (0 to 1) on a free channel; nothing holds it afterwards.
  static void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume);

  // Channels for sources (AudioSource, MusicStream): a started channel belongs to its caller
  // until Release, and no one-shot is mixed on it meanwhile. -1 when silent.
  static int StartChannel(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
  static void SetChannelVolume(int channel, float volume);
  static void PauseChannel(int channel);
  static void ResumeChannel(int channel);
  // Whether the channel still plays (paused counts as playing).
  static bool IsChannelPlaying(int channel);
  // Stops the channel and gives it back to the pool.
  static void Release(int channel);

  // The record keeps the last plays only, so that a long run does not grow with it.
  static constexpr std::size_t kRecordedPlays = 1000;
  // Adds a play to the record with the current scene's frame and time.
  static void Record(std::string name);
  // The last kRecordedPlays plays, oldest first.
  static const std::deque<PlayedSound>& Plays();
  static void ClearPlays();
};

}  // namespace engine
