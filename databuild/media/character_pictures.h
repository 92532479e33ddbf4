#pragma once
// The character picture stores (sources 2, 100, 101, 102, 200, 201) and the component stores
// (11: one component green, 12: the components drawn apart).
#include <QImage>

#include <string>
#include <vector>

#include "build_context.h"
#include "media/glyph_source.h"
#include "media/media_inputs.h"

namespace databuild::media {

struct CharacterStore {
  int source;
  const char* file;
  QColor ink;
  bool grid;  // tracing and copybook pictures carry the writing grid on white; the others are
              // transparent so that they sit on any page
};
const std::vector<CharacterStore>& CharacterStores();

QImage DrawCharacterPicture(const Glyph& glyph, const CharacterStore& store);
// The strokes of `group` (1-based) green, the others weak black. Empty image when a stroke
// number is outside the character.
QImage DrawComponentHighlight(const Glyph& glyph, const std::vector<int>& group);
// Each component's strokes moved away from the centre of the character, so the parts stand apart.
QImage DrawComponentsApart(const Glyph& glyph, const std::vector<std::vector<int>>& groups);

Stage CharacterPictureStage();

}  // namespace databuild::media
