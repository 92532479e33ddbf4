#include "reading/font_size_rule.h"

#include <cmath>
#include <cstdlib>

#include "core/gbk_text.h"

namespace zintra::reading {
namespace {

// A plain decimal: optional sign, digits with at most one point, at least one digit.
bool ParseDecimal(const std::string& s, double& value) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  int digits = 0, points = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] >= '0' && s[j] <= '9') ++digits;
    else if (s[j] == '.' && ++points == 1) continue;
    else return false;
  }
  if (digits == 0) return false;
  value = std::strtod(s.c_str(), nullptr);
  return true;
}

}  // namespace

std::string FontSizeComboText(int heightTwips) {
  const int halfPoints = heightTwips / 10;
  if (halfPoints % 2 != 0) return std::to_string(halfPoints / 2) + ".5";
  return std::to_string(halfPoints / 2);
}

FontSizeDecision ReadFontSizeText(const std::string& text, int currentHeightTwips) {
  FontSizeDecision d;
  double points = 0;
  const bool number = ParseDecimal(gbk::Trim(text), points);
  // Sizes beyond any height are refused before the multiplication can overflow.
  const double twips = std::trunc(points * 20.0);
  const int height = !number || twips < 0 ? 0 : twips > 1e6 ? 1000000 : static_cast<int>(twips);
  if (!number || (height >= 1 && height <= 49) || height > 32760) {
    d.refused = true;
    d.comboText = FontSizeComboText(currentHeightTwips);
    return d;
  }
  if (height > 0) {
    d.apply = true;
    d.heightTwips = height;
    d.fontSize = height / 20;
  }
  return d;
}

}  // namespace zintra::reading
