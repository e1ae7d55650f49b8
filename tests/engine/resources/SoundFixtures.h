/*
 * Builds complete sound files in memory, so a test can feed a decoder without asset files on disk.
 * The WAV path writes a fixed 44-byte header field by field through a little-endian helper and
 * then appends the samples. The Ogg path synthesises a sine, runs it through libvorbis and
 * collects the pages libogg produces. Both return a plain byte vector that the caller owns.
 */
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

// Sound files made in the test: a 16-bit PCM WAV and an Ogg Vorbis stream of a sine tone.
namespace sound_fixtures {

// Lowest byte first, as RIFF requires: value 0x1234 with bytes = 2 appends 0x34, then 0x12.
inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::vector<std::uint8_t> Wav16(int frequency, int channels, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk header make 36, plus the samples.
  PutLe(out, 36 + dataBytes, 4);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(static_cast<std::uint8_t>(c));
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(frequency), 4);
  PutLe(out, static_cast<std::uint32_t>(frequency * channels * 2), 4);
  PutLe(out, static_cast<std::uint32_t>(channels * 2), 2);
  PutLe(out, 16, 2);
  for (char c : {'d', 'a', 't', 'a'}) out.push_back(static_cast<std::uint8_t>(c));
  PutLe(out, dataBytes, 4);
  for (std::int16_t sample : samples) PutLe(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

// One second of a 440 Hz tone, mono, at the given rate.
inline std::vector<std::uint8_t> OggVorbisTone(int frequency, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, frequency, 0.4f) != 0) throw std::runtime_error("vorbis encoder");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::vector<std::uint8_t> out;
  auto append = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) buffer[0][i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / frequency);
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of the input; without it the last packet would not carry the
  // end-of-stream flag.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  bool ended = false;
  while (!ended && vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
        append(page);
        ended = ogg_page_eos(&page) != 0;
      }
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  ogg_stream_clear(&stream);
  // The block goes before the dsp state it was set up from, and the info goes last because the dsp
  // state refers to it.
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace sound_fixtures
