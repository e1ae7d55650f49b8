/*
 * Turns the bytes of a sound file into interleaved 16-bit samples and wraps them in an AudioClip.
 * Decode picks the decoder by signature, and both decoders fill the same DecodedSound, so the clip
 * is built in one place. The WAV path walks the file's chunks, remembers the format chunk and
 * converts the data chunk sample by sample; the Ogg Vorbis path hands the whole buffer to
 * stb_vorbis. Failures travel back as nullopt with a reason, and no state is kept between calls.
 */
#include "engine/resources/SoundDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Upper limit for WAV only; a header that claims more channels is refused before the frame size is
// worked out.
constexpr int kMaxChannels = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads from the highest byte down, so the first byte ends up lowest: 44 AC (hex) gives 0xAC, then
// 0xAC44 = 44100. There is no bounds check here; callers make sure that offset + size lies inside
// `bytes`, and size is at most 4.
std::uint32_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

// The length is tested before the compare, so a buffer too short for the tag gives false instead
// of reading past its end.
bool HasTag(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view tag) {
  return bytes.size() >= offset + tag.size() && std::memcmp(bytes.data() + offset, tag.data(), tag.size()) == 0;
}

struct WavFormat {
  std::uint16_t format = 0;
  int channels = 0;
  int frequency = 0;
  int bitsPerSample = 0;
};

// Brings one little-endian sample to the signed 16-bit range. It relies on IsSupported having
// passed, since the default case takes every other width as 32 bits and reads four bytes.
std::int16_t ConvertSample(const std::uint8_t* data, const WavFormat& format) {
  switch (format.bitsPerSample) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      return static_cast<std::int16_t>((static_cast<int>(data[0]) - 128) << 8);
    case 16:
      return static_cast<std::int16_t>(data[0] | (data[1] << 8));
    case 24:
      // Keeps the upper two of three bytes; the lowest byte, data[0], is dropped.
      return static_cast<std::int16_t>(data[1] | (data[2] << 8));
    default: {  // 32 bits
      std::uint32_t raw = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
                          (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
      if (format.format == kFormatFloat) {
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // NaN would pass through clamp unchanged and has no meaningful integer value, so it
        // becomes silence, and so do infinities.
        if (!std::isfinite(value)) value = 0.0f;
        // Scaling by 32767 keeps +1.0 within int16: 1.0 gives 32767, -1.0 gives -32767 and 0.5
        // gives 16384 after rounding.
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
      }
      return static_cast<std::int16_t>(raw >> 16);
    }
  }
}

// Writes `error` only when it returns false. Float is accepted at 32 bits alone, which is why
// ConvertSample looks at the format code only in its 32-bit case.
bool IsSupported(const WavFormat& format, std::string& error) {
  bool pcmBits = format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24 ||
                 format.bitsPerSample == 32;
  if (format.format == kFormatPcm && pcmBits) return true;
  if (format.format == kFormatFloat && format.bitsPerSample == 32) return true;
  error = "WAV: unsupported sample format " + std::to_string(format.format) + " with " +
          std::to_string(format.bitsPerSample) + " bits";
  return false;
}

}  // namespace

// `error` may be null and is left untouched on success.
std::shared_ptr<AudioClip> SoundDecoder::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string* error) {
  std::string reason;
  std::optional<DecodedSound> sound;
  if (IsWav(bytes)) {
    sound = DecodeWav(bytes, reason);
  } else if (IsOggVorbis(bytes)) {
    sound = DecodeOggVorbis(bytes, reason);
  } else {
    reason = "not a sound: neither WAV nor Ogg Vorbis";
  }
  if (!sound) {
    if (error) *error = std::move(reason);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), sound->frequency, sound->channels, std::move(sound->samples));
}

bool SoundDecoder::IsWav(std::span<const std::uint8_t> bytes) {
  return HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE");
}

// Checks the Ogg page signature only; whether the stream inside is Vorbis shows when
// DecodeOggVorbis tries to decode it.
bool SoundDecoder::IsOggVorbis(std::span<const std::uint8_t> bytes) { return HasTag(bytes, 0, "OggS"); }

std::optional<DecodedSound> SoundDecoder::DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
  if (!IsWav(bytes)) {
    error = "WAV: missing RIFF/WAVE header";
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  // The chunks start after "RIFF", a 4-byte size and "WAVE"; the RIFF size itself is not used.
  std::size_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const std::uint32_t chunkSize = ReadLe(bytes, offset + 4, 4);
    const std::size_t body = offset + 8;
    // A chunk may claim more bytes than the file holds, so reads are limited to what is there, and
    // a cut-off data chunk still yields its first part.
    const std::size_t available = std::min<std::size_t>(chunkSize, bytes.size() - body);
    // A format chunk under 16 bytes is passed over like an unknown one, because the fields read
    // below reach up to byte 16.
    if (HasTag(bytes, offset, "fmt ") && available >= 16) {
      WavFormat parsed;
      parsed.format = static_cast<std::uint16_t>(ReadLe(bytes, body, 2));
      parsed.channels = static_cast<int>(ReadLe(bytes, body + 2, 2));
      // Capped so that a huge unsigned rate does not turn negative in the int.
      parsed.frequency = static_cast<int>(std::min<std::uint32_t>(ReadLe(bytes, body + 4, 4), INT_MAX));
      parsed.bitsPerSample = static_cast<int>(ReadLe(bytes, body + 14, 2));
      // The extensible form keeps the real format code in the first two bytes of its sub-format
      // field, at byte 24, hence the need for 26 bytes.
      if (parsed.format == kFormatExtensible && available >= 26) {
        parsed.format = static_cast<std::uint16_t>(ReadLe(bytes, body + 24, 2));
      }
      format = parsed;
    } else if (HasTag(bytes, offset, "data")) {
      if (!format) {
        error = "WAV: data chunk before its format chunk";
        return std::nullopt;
      }
      if (format->channels <= 0 || format->channels > kMaxChannels || format->frequency <= 0) {
        error = "WAV: bad channel count or sample rate";
        return std::nullopt;
      }
      if (!IsSupported(*format, error)) return std::nullopt;
      const std::size_t sampleBytes = static_cast<std::size_t>(format->bitsPerSample / 8);
      // Not zero, since the checks above leave at least one channel and 8 bits. For 16-bit stereo
      // it is 4, so 10 available bytes give 2 frames, or 4 samples.
      const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(format->channels);
      const std::size_t frames = available / frameBytes;  // a truncated last frame is dropped
      DecodedSound sound{format->frequency, format->channels, {}};
      sound.samples.resize(frames * static_cast<std::size_t>(format->channels));
      for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        sound.samples[i] = ConvertSample(bytes.data() + body + i * sampleBytes, *format);
      }
      return sound;
    }
    // Uses the claimed size, not the limited one, so an overlong chunk ends the loop. A 16-byte
    // format chunk at offset 12 has its body at 20 and the next chunk at 36.
    offset = body + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
    if (offset < body) break;                      // size overflow
  }
  error = "WAV: no data chunk";
  return std::nullopt;
}

std::optional<DecodedSound> SoundDecoder::DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string& error) {
  // stb_vorbis takes the length as an int.
  if (bytes.size() > INT_MAX) {
    error = "Ogg Vorbis: file too large";
    return std::nullopt;
  }
  int channels = 0;
  int frequency = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &frequency, &output);
  if (frames < 0 || !output || channels <= 0 || frequency <= 0) {
    // stb_vorbis allocates the output with malloc, so it is released with free on both paths; free
    // accepts the null it starts as.
    std::free(output);
    error = "Ogg Vorbis: cannot decode the stream";
    return std::nullopt;
  }
  DecodedSound sound{frequency, channels, {}};
  // `frames` counts samples per channel, so the buffer holds frames * channels values.
  sound.samples.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(output);
  return sound;
}

}  // namespace engine
