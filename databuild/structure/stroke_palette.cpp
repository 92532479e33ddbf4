#include "structure/stroke_palette.h"

#include <algorithm>

namespace databuild::structure {

const std::vector<std::string>& StrokePalette() {
  // Basic strokes first, then by the number of turns, as a pupil meets them.
  static const std::vector<std::string> names = {
      "横",   "竖",     "撇",       "点",       "捺",       "提",       "横折",
      "横撇", "横钩",   "竖钩",     "竖提",     "竖折",     "竖弯",     "撇折",
      "撇点", "弯钩",   "斜钩",     "卧钩",     "竖弯钩",   "横折钩",   "横折提",
      "横折弯", "竖折撇", "横折折撇", "横撇弯钩", "横折弯钩", "竖折折钩", "横折折折钩"};
  return names;
}

int PaletteNumber(const std::string& name) {
  const auto& p = StrokePalette();
  const auto it = std::find(p.begin(), p.end(), name);
  return it == p.end() ? 0 : static_cast<int>(it - p.begin()) + 1;
}

std::optional<std::string> PaletteNameOf(char letter, const Polyline& median, bool inEarComponent) {
  const Box b = BoundsOf({median});
  const double tall = b.Height() / std::max(1.0, b.Width());
  switch (letter) {
    // The source's letters whose name is a palette name as it stands.
    case 'j': return "横";
    case 'f': return "竖";
    case 's': return "撇";
    case 'k': return "点";
    case 'l': return "捺";
    case 'i': return "提";
    case 'c': return "横折";
    case 'g': return "竖钩";
    case 'h': return "竖提";
    case 'n': return "撇折";
    case 'm': return "撇点";
    case 't': return "弯钩";
    case 'u': return "竖弯钩";
    case 'r': return "横折钩";
    case 'p': return "横折提";
    case 'a': return "横折折撇";
    case 'z': return "竖折折钩";
    // 竖弯 (四) and 竖折 (山) share one letter; the exercise counts them as the same answer.
    case 'b': return "竖弯";
    // "点2", the slanting dot at the start of 心, 宀, 火: a 点 by its type.
    case 'd': return "点";
    // "横斜钩" (风, 九, 气) is the palette's 横折弯钩.
    case 'o': return "横折弯钩";
    // "竖折撇|竖折折" (专, 鼎): the palette has only 竖折撇.
    case 'x': return "竖折撇";
    // "横折折|横折弯" (殳, 凹, 朵): the palette has only 横折弯.
    case 'v': return "横折弯";
    // "横折折折" occurs only in 凸; 横折折撇 is the palette's nearest type.
    case 'q': return "横折折撇";
    // "横撇|横钩": the hook of 冖 and 宀 is a short flick (height about a quarter of the width),
    // the falling part of 又, 子 and 水 at least four tenths.
    case 'e': return tall < 0.35 ? "横钩" : "横撇";
    // "斜钩|卧钩": 戈's hook falls steeply (taller than wide), 心's lies flat.
    case 'y': return tall >= 1.0 ? "斜钩" : "卧钩";
    // "横折折折钩|横撇弯钩": the ear 阝 is written 横撇弯钩; 乃, 及 and 𠃓 (场) 横折折折钩.
    case 'w': return inEarComponent ? "横撇弯钩" : "横折折折钩";
    default: return std::nullopt;
  }
}

}  // namespace databuild::structure
