#pragma once
// The second judge of a written stroke: when the shape table names the wrong stroke or none,
// the written path is compared with the expected stroke's median from the reference data, so
// that a pupil who writes the right stroke a little differently is not failed.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exercises/stroke_recognition.h"

namespace zintra {

// The character box of the stroke data: 1024 on each side, y down.
inline constexpr double kCharacterBox = 1024.0;

struct ShapePoint {
  double x = 0;
  double y = 0;
};
using ShapeLine = std::vector<ShapePoint>;

// The stroke medians of every character with a stroke movie (HanZiMedian.data): records of two
// lines, the character, then its strokes separated by "|", each "x,y x,y ..." from the pen's
// start. Read on first use.
class StrokeMedians {
 public:
  void Reset(std::string path);
  // The character's medians in stroke order; empty when the file does not have it.
  std::vector<ShapeLine> Of(std::string_view character);
  static std::vector<ShapeLine> ParseLine(std::string_view line);

 private:
  std::mutex mutex_;
  std::string path_;
  bool loaded_ = false;
  std::unordered_map<std::string, std::vector<ShapeLine>> medians_;
};

// The pad's samples in the character box: the pad is the box.
ShapeLine ToCharacterBox(const std::vector<PadPoint>& samples, int padWidth, int padHeight);

// `count` points evenly spaced along the line by arc length (count >= 2); a line without length
// gives `count` copies of its first point.
ShapeLine ResampleLine(const ShapeLine& line, int count);
double LineLength(const ShapeLine& line);

// The direction of each of the line's segments after resampling to `count` points, in radians
// (atan2 with y down).
std::vector<double> DirectionProfile(const ShapeLine& line, int count);

struct ShapeVerdict {
  bool accepted = false;
  double distance = 0;  // mean point distance after scaling both to unit length
  std::string refusal;  // which test failed, for the log
};

// Compares a written stroke (character box) with the expected median: the start point, the
// length, the direction sequence and the shape distance must all agree within a pupil's
// tolerance.
ShapeVerdict JudgeShape(const ShapeLine& written, const ShapeLine& median);

enum class StrokeJudge { None, Table, Shape };
const char* StrokeJudgeName(StrokeJudge judge);

// The combined judge: the shape table's name when it answers the expected stroke, else the
// shape against the expected median (when there is one).
StrokeJudge JudgeWrittenStroke(const std::string& tableName, const ShapeLine& written,
                               const std::string& expectedName, const ShapeLine* expectedMedian);

}  // namespace zintra
