#pragma once
// The pinyin picture stores: source 1 (on four writing lines) and source 6 (plain black), one
// picture per syllable with tone marks that any reading uses.
#include <QImage>
#include <QPainterPath>

#include <set>
#include <string>

#include "build_context.h"

namespace databuild::media {

inline constexpr const char* kPinyinFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The syllables of the character readings and of every phrase reading.
std::set<std::string> ReadingSyllables(const BuildContext& ctx);

// Text outlines of a syllable placed on the four lines of a 280 x 95 picture: small letters
// between the middle lines, tone marks and tall letters above, descenders below.
class PinyinShaper {
 public:
  PinyinShaper();  // loads the font; throws BuildError when it is not installed
  QPainterPath Shape(const std::string& syllable) const;

 private:
  QString family_;
};

QImage DrawPinyinPicture(const QPainterPath& shape, bool lines);

Stage PinyinPictureStage();

}  // namespace databuild::media
