#pragma once
// A small GIF89a encoder: one global palette, LZW-compressed frames, looping. Qt reads GIF but
// cannot write it. Each frame after the first is stored as the rectangle in which it differs
// from the frame before (drawn over it), which keeps a stroke-by-stroke animation small.
#include <QRgb>

#include <cstdint>
#include <string>
#include <vector>

namespace databuild::media {

class GifWriter {
 public:
  // `palette` has at most 256 colours; frames hold indexes into it.
  GifWriter(int width, int height, std::vector<QRgb> palette);

  // A whole frame of width * height indexes, shown for `delayCs` hundredths of a second.
  void AddFrame(const std::vector<std::uint8_t>& indexes, int delayCs);
  std::string Finish();
  int frames() const { return frames_; }

 private:
  void WriteFrame(int x, int y, int w, int h, int delayCs);
  int width_, height_;
  std::vector<QRgb> palette_;
  int paletteBits_ = 1;
  std::string out_;
  std::vector<std::uint8_t> previous_;
  int frames_ = 0;
};

// LZW as GIF uses it (variable code width from minCodeSize + 1 up to 12 bits, clear code when
// the table is full), packed into sub-blocks; exposed for the tests.
std::string GifLzw(const std::vector<std::uint8_t>& indexes, int minCodeSize);

}  // namespace databuild::media
