#include "media/gif_writer.h"

#include <algorithm>

namespace databuild::media {
namespace {

void Put16(std::string& out, int v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}

class BitPacker {
 public:
  void Put(unsigned code, int width) {
    acc_ |= static_cast<std::uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_ += static_cast<char>(acc_ & 0xff);
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  std::string Blocks() {
    if (bits_ > 0) bytes_ += static_cast<char>(acc_ & 0xff);
    std::string out;
    for (std::size_t i = 0; i < bytes_.size(); i += 255) {
      const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
      out += static_cast<char>(n);
      out.append(bytes_, i, n);
    }
    out += '\0';
    return out;
  }

 private:
  std::uint32_t acc_ = 0;
  int bits_ = 0;
  std::string bytes_;
};

}  // namespace

// The string table as an open-addressing hash of (prefix code, byte) -> code: far cheaper than
// a node-based map, and cleared in one pass when the codes run out.
class CodeTable {
 public:
  CodeTable() : keys_(kSize, kEmpty), codes_(kSize, 0) {}
  void Clear() { std::fill(keys_.begin(), keys_.end(), kEmpty); }
  // The slot of the key: holding it, or the empty slot where it belongs.
  std::size_t Slot(std::uint32_t key) const {
    std::size_t i = (key * 2654435761u) >> (32 - kBits);
    while (keys_[i] != kEmpty && keys_[i] != key) i = (i + 1) & (kSize - 1);
    return i;
  }
  bool Holds(std::size_t slot) const { return keys_[slot] != kEmpty; }
  unsigned Code(std::size_t slot) const { return codes_[slot]; }
  void Put(std::size_t slot, std::uint32_t key, unsigned code) {
    keys_[slot] = key;
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  static constexpr int kBits = 13;  // 8192 slots for at most 4096 codes
  static constexpr std::size_t kSize = std::size_t{1} << kBits;
  static constexpr std::uint32_t kEmpty = 0xffffffffu;
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint16_t> codes_;
};

std::string GifLzw(const std::vector<std::uint8_t>& indexes, int minCodeSize) {
  const unsigned clear = 1u << minCodeSize, end = clear + 1;
  BitPacker bits;
  CodeTable table;
  unsigned next = end + 1;
  int width = minCodeSize + 1;
  bits.Put(clear, width);
  if (!indexes.empty()) {
    unsigned prefix = indexes[0];
    for (std::size_t i = 1; i < indexes.size(); ++i) {
      const std::uint32_t key = (prefix << 8) | indexes[i];
      const std::size_t slot = table.Slot(key);
      if (table.Holds(slot)) {
        prefix = table.Code(slot);
        continue;
      }
      bits.Put(prefix, width);
      if (next < 4095) {
        table.Put(slot, key, next);
        // The decoder widens its codes one step later than the encoder adds the code.
        if (next == (1u << width) && width < 12) ++width;
        ++next;
      } else {
        bits.Put(clear, width);
        table.Clear();
        next = end + 1;
        width = minCodeSize + 1;
      }
      prefix = indexes[i];
    }
    bits.Put(prefix, width);
  }
  bits.Put(end, width);
  return static_cast<char>(minCodeSize) + bits.Blocks();
}

GifWriter::GifWriter(int width, int height, std::vector<QRgb> palette)
    : width_(width), height_(height), palette_(std::move(palette)) {
  while ((1 << paletteBits_) < static_cast<int>(palette_.size())) ++paletteBits_;
  palette_.resize(static_cast<std::size_t>(1) << paletteBits_, qRgb(0, 0, 0));
  out_ = "GIF89a";
  Put16(out_, width_);
  Put16(out_, height_);
  out_ += static_cast<char>(0x80 | ((paletteBits_ - 1) << 4) | (paletteBits_ - 1));
  out_ += '\0';  // background colour index
  out_ += '\0';  // square pixels
  for (QRgb c : palette_) {
    out_ += static_cast<char>(qRed(c));
    out_ += static_cast<char>(qGreen(c));
    out_ += static_cast<char>(qBlue(c));
  }
  // Loop for ever.
  out_ += std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
}

void GifWriter::AddFrame(const std::vector<std::uint8_t>& indexes, int delayCs) {
  int x0 = 0, y0 = 0, x1 = width_ - 1, y1 = height_ - 1;
  if (!previous_.empty()) {
    x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
        if (indexes[i] == previous_[i]) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // unchanged: a one-pixel frame keeps the timing
  }
  previous_ = indexes;
  WriteFrame(x0, y0, x1 - x0 + 1, y1 - y0 + 1, delayCs);
}

void GifWriter::WriteFrame(int x, int y, int w, int h, int delayCs) {
  // Graphic control: leave the frame in place, so the next rectangle is drawn over it.
  out_ += "\x21\xf9\x04";
  out_ += static_cast<char>(1 << 2);
  Put16(out_, std::clamp(delayCs, 0, 65535));
  out_ += '\0';
  out_ += '\0';
  out_ += '\x2c';
  Put16(out_, x);
  Put16(out_, y);
  Put16(out_, w);
  Put16(out_, h);
  out_ += '\0';  // no local palette, not interlaced
  std::vector<std::uint8_t> rect;
  rect.reserve(static_cast<std::size_t>(w) * h);
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) rect.push_back(previous_[static_cast<std::size_t>(yy) * width_ + xx]);
  out_ += GifLzw(rect, std::max(2, paletteBits_));
  ++frames_;
}

std::string GifWriter::Finish() {
  out_ += '\x3b';
  return std::move(out_);
}

}  // namespace databuild::media
