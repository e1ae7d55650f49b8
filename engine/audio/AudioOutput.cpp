/*
 * Plays clips through SDL_mixer and keeps going silently when no device opens. A play converts its
 * clip to the device's format once, finds a free mixing channel and starts it; StartChannel also
 * reserves that channel until Release, while PlayOneShot lets it return to the pool when the sound
 * ends. The state lives in one function-local static without a lock, and only the two atomics are
 * shared with SDL's audio thread. Open must succeed before channels work, and Close drops the
 * converted clips, as they fit only the device that was open.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A clip in the device's sample format, with the mixer's view of it.
struct DeviceClip {
  // Weak, so the cache does not keep a clip alive; it also shows whether the address used as key
  // still belongs to the same clip.
  std::weak_ptr<const AudioClip> clip;
  std::vector<Uint8> bytes;
  // Points into bytes, so bytes must not be resized once this is set. Moving the struct is fine,
  // as a moved vector keeps its buffer.
  Mix_Chunk* chunk = nullptr;
};

struct OutputState {
  bool open = false;
  // Stays set across Close and Open, so the warning appears once per run.
  bool reportedSilence = false;
  std::string driver;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  std::vector<bool> reserved;  // per mixing channel: held by a source
  std::unordered_map<const AudioClip*, DeviceClip> clips;
  // Clips whose owner went away while a channel may still mix them; freed on Close.
  std::vector<DeviceClip> retired;
  std::deque<AudioOutput::PlayedSound> plays;
};

OutputState& State() {
  static OutputState state;
  return state;
}

// Counted on SDL's audio thread after each buffer is mixed, read on the main thread.
std::atomic<std::int64_t> mixedFrames{0};
// Starts at 1 so that the division in CountMixed is valid even before Open sets the real size.
std::atomic<int> bytesPerFrame{1};

// With two 16-bit channels a frame is 4 bytes, so a buffer of 4096 bytes adds 1024 frames.
void CountMixed(void*, Uint8*, int bytes) { mixedFrames += bytes / bytesPerFrame; }

// Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64, and 1.7 is clamped to 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void ReportSilence(const std::string& reason) {
  OutputState& state = State();
  if (state.reportedSilence) return;
  state.reportedSilence = true;
  Console::Warning("audio: no sound output can be opened (" + reason + "); the program goes on silent");
}

// The clip converted to the device's format, made on first use.
Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
  OutputState& state = State();
  auto found = state.clips.find(clip.get());
  if (found != state.clips.end()) {
    // A new clip can get the address of a freed one. The old entry's weak pointer then locks to
    // null and does not match, so its samples are retired and the new clip is converted.
    if (found->second.clip.lock() == clip) return found->second.chunk;
    state.retired.push_back(std::move(found->second));
    state.clips.erase(found);
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), state.format,
                        static_cast<Uint8>(state.channels), state.frequency) < 0) {
    Console::Warning("audio: cannot convert " + clip->name() + ": " + SDL_GetError());
    // Nothing is cached on failure, so the next play of the clip tries the conversion again.
    return nullptr;
  }
  DeviceClip converted;
  converted.clip = clip;
  const std::size_t sourceBytes = clip->samples().size() * sizeof(std::int16_t);
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the source. The minimum of 4 keeps the data pointer valid for an empty clip.
  converted.bytes.resize(std::max<std::size_t>(sourceBytes * static_cast<std::size_t>(cvt.len_mult), 4));
  std::memcpy(converted.bytes.data(), clip->samples().data(), sourceBytes);
  cvt.buf = converted.bytes.data();
  cvt.len = static_cast<int>(sourceBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Console::Warning("audio: cannot convert " + clip->name() + ": " + SDL_GetError());
    return nullptr;
  }
  // len_cvt is only meaningful after a conversion; otherwise the source length stands.
  const Uint32 length = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(sourceBytes);
  // The mixer refers to these samples without copying or owning them.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), length);
  if (!converted.chunk) return nullptr;
  return state.clips.emplace(clip.get(), std::move(converted)).first->second.chunk;
}

// A channel that is neither mixing nor held by a source; the pool doubles when none is.
int FreeChannel() {
  OutputState& state = State();
  for (int channel = 0; channel < static_cast<int>(state.reserved.size()); ++channel) {
    // Mix_Playing counts a paused channel as playing, so a paused sound keeps its channel.
    if (!state.reserved[static_cast<std::size_t>(channel)] && !Mix_Playing(channel)) return channel;
  }
  // With 8 channels all taken, the pool grows to 16 and channel 8, the first new one, is returned.
  // If the mixer grants no more, the result is -1.
  int first = static_cast<int>(state.reserved.size());
  int count = Mix_AllocateChannels(first * 2);
  state.reserved.resize(static_cast<std::size_t>(count), false);
  return count > first ? first : -1;
}

int Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return -1;
  int channel = FreeChannel();
  if (channel < 0) return -1;
  // Set before the start, because the channel still has the volume of its previous sound.
  Mix_Volume(channel, MixerVolume(volume));
  return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

bool ValidChannel(int channel) {
  return State().open && channel >= 0 && channel < static_cast<int>(State().reserved.size());
}

void FreeClips() {
  OutputState& state = State();
  // Frees only the chunk headers; the samples go with their vectors when the containers are
  // cleared.
  for (auto& [key, converted] : state.clips) Mix_FreeChunk(converted.chunk);
  for (DeviceClip& converted : state.retired) Mix_FreeChunk(converted.chunk);
  state.clips.clear();
  state.retired.clear();
}

}  // namespace

bool AudioOutput::Open(std::string_view driver) {
  Close();
  OutputState& state = State();
  std::string wanted(driver);
  // SDL reads the hint while the audio subsystem starts, so it has to be set first. An empty name
  // clears it and leaves the choice to SDL.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, wanted.empty() ? nullptr : wanted.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportSilence(wanted.empty() ? SDL_GetError() : "driver " + wanted + ": " + SDL_GetError());
    return false;
  }
  // Counting from before the device starts, so the count is the device's position from its
  // first buffer on (the device runs as soon as it is open). The format is fixed: SDL
  // converts for the hardware behind the mixer.
  mixedFrames = 0;
  bytesPerFrame = kChannels * static_cast<int>(sizeof(Sint16));
  Mix_SetPostMix(CountMixed, nullptr);
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    ReportSilence(std::string(Mix_GetError()));
    // Undone here because Close does nothing while open is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int channels = 0;
  // Reads back what the mixer really uses; ChunkOf converts to these values.
  Mix_QuerySpec(&state.frequency, &state.format, &channels);
  state.channels = channels;
  state.reserved.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialMixingChannels)), false);
  const char* current = SDL_GetCurrentAudioDriver();
  state.driver = current ? current : wanted;
  state.open = true;
  return true;
}

void AudioOutput::Close() {
  OutputState& state = State();
  if (!state.open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  // Only after the device is closed, when the audio thread can no longer be reading the samples.
  FreeClips();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state.open = false;
  state.driver.clear();
  state.reserved.clear();
}

bool AudioOutput::IsOpen() { return State().open; }
std::int64_t AudioOutput::MixedFrames() { return State().open ? mixedFrames.load() : 0; }
std::string AudioOutput::DriverName() { return State().driver; }
int AudioOutput::MixingChannels() { return static_cast<int>(State().reserved.size()); }

void AudioOutput::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
  if (!clip) return;
  // Recorded before the check for a device, so the list of plays is the same on a silent run.
  Record(clip->name());
  if (State().open) Start(clip, volume, false);
}

int AudioOutput::StartChannel(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || !State().open) return -1;
  int channel = Start(clip, volume, loop);
  // Keeps FreeChannel from giving the channel to another sound after this one ends, so the
  // caller's number stays its own until Release.
  if (channel >= 0) State().reserved[static_cast<std::size_t>(channel)] = true;
  return channel;
}

void AudioOutput::SetChannelVolume(int channel, float volume) {
  if (ValidChannel(channel)) Mix_Volume(channel, MixerVolume(volume));
}

void AudioOutput::PauseChannel(int channel) {
  if (ValidChannel(channel)) Mix_Pause(channel);
}

void AudioOutput::ResumeChannel(int channel) {
  if (ValidChannel(channel)) Mix_Resume(channel);
}

// True for a paused channel as well, and false for channel numbers out of range or while the
// output is closed.
bool AudioOutput::IsChannelPlaying(int channel) { return ValidChannel(channel) && Mix_Playing(channel) != 0; }

void AudioOutput::Release(int channel) {
  if (!ValidChannel(channel)) return;
  Mix_HaltChannel(channel);
  State().reserved[static_cast<std::size_t>(channel)] = false;
}

void AudioOutput::Record(std::string name) {
  // Frame and time stay 0 when no scene is current; the mixed position is 0 while the output is
  // closed.
  PlayedSound played{std::move(name), 0, 0.0f, MixedFrames()};
  if (Scene* scene = Scene::current()) {
    played.frame = scene->time().frameCount();
    played.time = scene->time().time();
  }
  std::deque<PlayedSound>& plays = State().plays;
  // At the limit the oldest entry makes way, so the list does not grow past kRecordedPlays.
  if (plays.size() == kRecordedPlays) plays.pop_front();
  plays.push_back(std::move(played));
}

const std::deque<AudioOutput::PlayedSound>& AudioOutput::Plays() { return State().plays; }
void AudioOutput::ClearPlays() { State().plays.clear(); }

}  // namespace engine
