// SPDX-License-Identifier: MIT
#include "encoders.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace soundgen {
namespace {

// Writes the lowest byte first; with byteCount 2 only the low 16 bits of value are emitted.
void putLittleEndian(Bytes& out, std::uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Copies the characters without the terminating NUL, as RIFF tags and chunk IDs require.
void putText(Bytes& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text));
}

std::int16_t toPcm16(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  // Scales by 32767, so the range is symmetric and −1 maps to −32767; 0.5 rounds from 16383.5 to
  // 16384.
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

// A page is stored in memory as two separate spans; writing the header before the body gives the
// page as it appears in the file.
void appendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes encodeWav(const std::vector<float>& mono) {
  // Two bytes per mono 16-bit sample; the header written below adds 44 bytes.
  const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
  Bytes out;
  out.reserve(44 + dataBytes);
  putText(out, "RIFF");
  // The RIFF size counts everything after this field: the remaining 36 header bytes plus the data.
  putLittleEndian(out, 36 + dataBytes, 4);
  putText(out, "WAVEfmt ");
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2);  // PCM
  putLittleEndian(out, 1, 2);  // mono
  putLittleEndian(out, kSampleRate, 4);
  // Byte rate and then block align for mono 16-bit: two bytes per frame.
  putLittleEndian(out, kSampleRate * 2, 4);
  putLittleEndian(out, 2, 2);
  putLittleEndian(out, 16, 2);
  putText(out, "data");
  putLittleEndian(out, dataBytes, 4);
  // The cast to uint16 keeps the two's-complement bits, so negative samples are written correctly.
  for (float sample : mono) putLittleEndian(out, static_cast<std::uint16_t>(toPcm16(sample)), 2);
  return out;
}

Bytes encodeOggVorbis(const std::vector<float>& mono, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  // On refusal only the info has been initialised, so that is the only thing cleared before
  // throwing.
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refused its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x51554C4D);  // fixed serial: "QULM"

  Bytes out;
  ogg_packet header, commentHeader, codebooks;
  // The three header packets are flushed so they occupy pages of their own, ahead of any audio
  // page, as Vorbis streams require.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  constexpr std::size_t kChunk = 4096;
  std::size_t position = 0;
  bool ended = false;
  while (!ended) {
    const std::size_t count = std::min(kChunk, mono.size() - position);
    // Once the samples run out, writing zero marks the end of input; the loop keeps draining
    // blocks until the page carrying the end-of-stream flag has been written, which also covers
    // empty input.
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      // Only channel 0 is filled, matching the single channel given to the encoder.
      std::copy_n(mono.begin() + static_cast<std::ptrdiff_t>(position), count, buffer[0]);
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      position += count;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          appendPage(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }

  // Teardown runs in reverse order of setup: stream, block, DSP state, comment, info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

Bytes encodeMp3(const std::vector<float>& left, const std::vector<float>& right,
                int kilobitsPerSecond) {
  // Precondition: right holds at least left.size() samples, since each chunk reads both at the
  // same position.
  lame_global_flags* lame = lame_init();
  if (lame == nullptr) throw std::runtime_error("cannot start the MP3 encoder");
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_out_samplerate(lame, kSampleRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_brate(lame, kilobitsPerSecond);
  lame_set_quality(lame, 5);
  // Asks LAME to reserve a tag frame at the start of the stream; it is filled in only after
  // flushing, below.
  lame_set_bWriteVbrTag(lame, 1);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("the MP3 encoder refused its settings");
  }

  Bytes out;
  constexpr int kChunk = 8192;
  // Sized as 1.25 bytes per input sample plus 7200 bytes, the worst-case output LAME may produce
  // for one call of kChunk samples; the flush and the tag frame reuse the same buffer.
  Bytes buffer(static_cast<std::size_t>(kChunk * 5 / 4 + 7200));
  for (std::size_t position = 0; position < left.size(); position += kChunk) {
    const int count = static_cast<int>(std::min<std::size_t>(kChunk, left.size() - position));
    const int written =
        lame_encode_buffer_ieee_float(lame, left.data() + position, right.data() + position, count,
                                      buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
      lame_close(lame);
      throw std::runtime_error("the MP3 encoder failed");
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  const int flushed = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
  if (flushed > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);

  // The first frame was written as a placeholder; it becomes the tag that
  // records delay, padding and length.
  const std::size_t tagSize = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
  lame_close(lame);
  // The tag overwrites the leading bytes of the output, so an output shorter than the tag, or no
  // tag at all, is reported as an error.
  if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("no MP3 length tag");
  std::copy_n(buffer.begin(), tagSize, out.begin());
  return out;
}

}  // namespace soundgen
