#pragma once
// How the handwriting pad turns one pen-down to pen-up movement into a stroke name: the moves
// between the 10 ms samples, their direction digits, the reduction to a ten-digit code, the dot
// test and the table of stroke shapes. Purely geometric; the pad's widget only feeds samples.
#include <array>
#include <string>
#include <vector>

namespace zintra {

struct PadPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PadPoint&, const PadPoint&) = default;
};

inline constexpr int kMaxPadSamples = 1000;
inline constexpr int kMaxPadMoves = 199;
inline constexpr int kStrokeCodeLength = 10;
// A stroke whose ends are closer than this on both axes and that never goes up is a dot.
inline constexpr int kDotSpan = 40;

// The direction digit of a move, y growing downwards: 1 right, 2 down, 3 down-right, 4 up-right
// or up, 5 down-left, 6 up-left, 0 none or straight left.
int MoveDirection(int dx, int dy);

// The differences between consecutive samples, moves of at most one pixel on both axes left
// out, at most kMaxPadMoves.
std::vector<PadPoint> MovesOf(const std::vector<PadPoint>& samples);

// The ten direction codes of the moves: a direction counts after four moves in a row, a
// direction equal to the last one written is not written again, at most nine are written.
std::array<int, kStrokeCodeLength> ReduceToCodes(const std::vector<PadPoint>& moves);
std::string StrokeCodeText(const std::array<int, kStrokeCodeLength>& codes);

// The stroke name of a ten-digit code in the shape table, the first entry winning; empty when
// the table has none.
std::string ShapeTableName(const std::string& code);

// Both ends within kDotSpan on each axis and no move upwards.
bool IsDot(const std::vector<PadPoint>& samples, const std::vector<PadPoint>& moves);

struct StrokeRecognition {
  std::string code;  // always ten digits
  std::string name;  // empty when not recognised
};
StrokeRecognition RecogniseStroke(const std::vector<PadPoint>& samples);

}  // namespace zintra
