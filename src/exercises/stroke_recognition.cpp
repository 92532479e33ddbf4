#include "exercises/stroke_recognition.h"

#include <cstdlib>
#include <utility>

namespace zintra {

namespace {

// Codes without their trailing zeros, in table order: where a code appears twice the first
// entry counts.
const std::vector<std::pair<const char*, std::vector<const char*>>>& ShapeTable() {
  static const std::vector<std::pair<const char*, std::vector<const char*>>> table = {
      {"横", {"1"}},
      {"竖", {"2"}},
      {"撇", {"5", "25"}},
      {"提", {"4"}},
      {"捺", {"3", "31"}},
      {"横折", {"12", "132", "412"}},
      {"横撇", {"15", "35", "135", "415"}},
      {"竖折", {"21"}},
      {"竖提", {"24"}},
      {"竖弯", {"231"}},
      {"竖钩", {"26"}},
      {"弯钩", {"326", "3256"}},
      {"斜钩", {"34", "234"}},
      {"撇折", {"51"}},
      {"卧钩", {"314", "3146", "346", "36", "316"}},
      {"撇点", {"53", "513", "23"}},
      {"横折钩", {"1206", "13256", "126", "156", "1526", "426", "1326", "1325", "1256"}},
      {"竖弯钩", {"2106", "214", "2146", "216", "2316", "23146", "2314"}},
      {"横折提", {"1424", "1234", "154", "124", "1524", "12524", "4524", "454", "1514", "15234"}},
      {"横折弯", {"5234", "4234", "153", "1531", "45234", "4534", "1523", "123", "121", "1231", "15231"}},
      {"竖折撇", {"54125", "2415", "51325", "5125", "215", "515", "5415", "5425", "545"}},
      {"横撇弯钩",
       {"1536", "41353256", "1512506", "153256", "1532506", "153506", "151356", "1513256", "15326", "451326",
        "153206"}},
      {"横折弯钩",
       {"152346", "152146", "1534", "423146", "12346", "152314", "1523146", "123146", "12314", "42314", "151325"}},
      {"竖折折钩", {"241256", "21325", "21256", "21506", "212506", "2126", "213256", "2132506", "21326"}},
      {"横折折撇", {"15125", "1515", "1535", "15135", "15325"}},
      {"横折折折钩",
       {"154125", "4541326", "145132506", "45126", "15126", "151256", "15132506", "454132506", "15413256",
        "45413256", "151326"}},
  };
  return table;
}

std::string Padded(std::string code) {
  code.resize(kStrokeCodeLength, '0');
  return code;
}

}  // namespace

int MoveDirection(int dx, int dy) {
  if (dx == 0) {
    if (dy > 0) return 2;
    if (dy < 0) return 4;
  }
  if (dy == 0 && dx > 0) return 1;
  const int x = std::abs(dx) == 0 ? 1 : std::abs(dx);
  const int y = std::abs(dy) == 0 ? 1 : std::abs(dy);
  if (x / y > 3 && dx > 0) return 1;
  if (y / x > 3 && dy > 0) return 2;
  if (dx > 0) {
    if (dy > 0) return 3;
    if (dy < 0) return 4;
  }
  if (dx < 0) {
    if (dy > 0) return 5;
    if (dy < 0) return 6;
    return 0;
  }
  return 0;
}

std::vector<PadPoint> MovesOf(const std::vector<PadPoint>& samples) {
  std::vector<PadPoint> moves;
  for (std::size_t i = 0; i + 1 < samples.size() && static_cast<int>(moves.size()) < kMaxPadMoves; ++i) {
    const PadPoint d{samples[i + 1].x - samples[i].x, samples[i + 1].y - samples[i].y};
    if (std::abs(d.x) > 1 || std::abs(d.y) > 1) moves.push_back(d);
  }
  return moves;
}

std::array<int, kStrokeCodeLength> ReduceToCodes(const std::vector<PadPoint>& moves) {
  std::array<int, kStrokeCodeLength> codes{};
  int run = 0, count = 0, emitted = 0, k = 0;
  // The places after the last move count as standing still; they end no run but their own.
  for (int place = 0; place <= kMaxPadMoves; ++place) {
    const PadPoint m = place < static_cast<int>(moves.size()) ? moves[place] : PadPoint{};
    const int d = MoveDirection(m.x, m.y);
    if (d != run) {
      count = 0;
      run = d;
      continue;
    }
    if (++count < 3) continue;
    if (d == emitted) {
      run = 0;
      continue;
    }
    if (k < kStrokeCodeLength - 1 && (m.x != 0 || (m.y != 0 && d != 0))) codes[k++] = d;
    emitted = d;
    run = 0;
  }
  return codes;
}

std::string StrokeCodeText(const std::array<int, kStrokeCodeLength>& codes) {
  std::string text;
  for (int c : codes) text += static_cast<char>('0' + c);
  return text;
}

std::string ShapeTableName(const std::string& code) {
  for (const auto& [name, codes] : ShapeTable())
    for (const char* c : codes)
      if (Padded(c) == code) return name;
  return {};
}

bool IsDot(const std::vector<PadPoint>& samples, const std::vector<PadPoint>& moves) {
  // With no sample at all (a tap shorter than one tick) both ends are the same place.
  const PadPoint first = samples.empty() ? PadPoint{} : samples.front();
  const PadPoint last = samples.empty() ? PadPoint{} : samples.back();
  if (std::abs(last.x - first.x) >= kDotSpan || std::abs(last.y - first.y) >= kDotSpan) return false;
  for (const PadPoint& m : moves)
    if (m.y < 0) return false;
  return true;
}

StrokeRecognition RecogniseStroke(const std::vector<PadPoint>& samples) {
  const std::vector<PadPoint> moves = MovesOf(samples);
  StrokeRecognition r;
  r.code = StrokeCodeText(ReduceToCodes(moves));
  r.name = IsDot(samples, moves) ? "点" : ShapeTableName(r.code);
  return r;
}

}  // namespace zintra
