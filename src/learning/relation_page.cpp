/*
 * Plans and writes the relation page. PlanRelations finds the character's relation group and
 * components, builds the words text and the related-words text, and lines each up into syllable
 * and character cells through the annotator; it stops at the first text that will not line up.
 * RelationPageLines turns a plan into HTML rows of picture cells, two rows per pair, followed by
 * the chosen phrases that contain the character. WriteRelationPage first extracts one picture per
 * cell, named by the cell's index, and then writes those lines to the form page. The page refers
 * to the pictures by that same index through the TempNo placeholder, so both steps must run from
 * one plan.
 */
#include "learning/relation_page.h"

#include "core/annotation.h"
#include "core/gbk_text.h"
#include "core/path_table.h"
#include "render/page_template.h"
#include "render/picture_chain.h"
#include "render/picture_names.h"

namespace zintra::learning {
namespace {

// Word cells wrap after this many. Related cells are laid out in as many full rows of this many as
// fit.
constexpr std::size_t kCellsPerRow = 12;
constexpr std::string_view kSpacerCell = R"(<td></td>)";
// The word rows.
constexpr std::string_view kBasicPinyinCell = R"(<td><img src=".\png\BasicPinYinTempNo.png" width=Width120  /></td>)";
constexpr std::string_view kBasicHanziCell =
    R"(<td><img src=".\png\BasicHanZiTempNo.png" width=Width120  height= Width120/></td>)";
constexpr std::string_view kBasicBoundaryCell = R"(<td><img src=".\BlankDarkBlue.png" width=Width10 height= Width120/></td>)";
constexpr std::string_view kBasicRowEndCell = R"(<td><img src=".\BlankDarkBlue.png" width=Width10  height= Width120 /></td>)";
// The related rows: full rows, then the row of what remains.
constexpr std::string_view kPinyinCell = R"(<td><img src=".\png\PinYinTempNo.png" width=Width120  /></td>)";
constexpr std::string_view kHanziCell = R"(<td><img src=".\png\HanZiTempNo.png" width=Width120 height= Width120 /></td>)";
constexpr std::string_view kBoundaryCell = R"(<td><img src=".\BlankDarkBlue.png" width=Width10 height= Width120 /></td>)";
constexpr std::string_view kLastHanziCell = R"(<td><img src=".\png\HanZiTempNo.png" width=Width120  height=Width120 /></td>)";
constexpr std::string_view kLastBoundaryCell = R"(<td><img src=".\BlankDarkBlue.png" width=Width10  height=Width120 /></td>)";
constexpr std::string_view kPhraseLine =
    R"x(<font color="RGB(0,0,0)"><strong>strCiZu</strong></font><font face="微软雅黑" color="RGB(0,0,0)" size=6>(strPinYin)</font>)x";

struct Cells {
  std::string wide;  // "Width120"
  // Replaces Width120 with the computed cell width, Width10 with a fixed 5px, and TempNo with the
  // cell index. With k = 3, kBasicHanziCell names BasicHanZi3.png, which is the file
  // BasicHanziPicture(paths, 3) writes.
  std::string Fill(std::string_view cell, std::size_t line) const {
    return render::Substitute(cell, {{"Width120", wide}, {"Width10", "5px"}, {"TempNo", std::to_string(line)}});
  }
};

// A "#" in either CellLines vector marks a gap between words. It gets a spacer cell above and a
// narrow dark blue bar below instead of pictures.
bool IsBoundary(const std::string& line) { return line == "#"; }

// Characters that get the component picture: `c` and whatever follows it in `also`.
std::string Singles(const std::string& c, const std::vector<std::string>& also) {
  // The result is one concatenated string that callers test with gbk::Contains, so membership is
  // by substring.
  std::string text = c;
  for (const std::string& a : also)
    if (gbk::Characters(a).size() == 1) text += a;
  return text;
}

}  // namespace

// Each early return leaves the plan's outcome as it stands. It stays NoWords when the words text
// is empty, and becomes Mismatch when either text fails to line up. Only a plan whose both texts
// lined up is marked Page.
RelationPlan PlanRelations(const RelationLists& lists, const Annotator& annotator, const DistinctCharacters& distinct,
                           const std::string& c) {
  RelationPlan plan;
  plan.character = c;
  const RelationGroup group = FindRelationGroup(lists.relations, c, distinct);
  plan.groupKey = group.key;
  plan.related = group.related;
  if (const auto form = FindForm(lists.forms, c)) plan.components = form->components;
  const std::string words = WordsText(lists.basicPhrases, c, plan.components);
  // Set before lining up, so a Mismatch on the words still carries the words text to be spoken.
  plan.spokenText = words;
  if (words.empty()) return plan;
  auto lined = LineUp(annotator, words);
  if (!lined) {
    plan.outcome = RelationPlan::Outcome::Mismatch;
    return plan;
  }
  plan.words = std::move(*lined);
  const std::string related = RelatedWordsText(lists.basicPhrases, plan.related);
  // Extended before the related text is lined up, so a related Mismatch still speaks both texts.
  plan.spokenText = words + "。" + related;
  auto relatedLined = LineUp(annotator, related);
  if (!relatedLined) {
    plan.outcome = RelationPlan::Outcome::Mismatch;
    return plan;
  }
  plan.relatedLines = std::move(*relatedLined);
  plan.outcome = RelationPlan::Outcome::Page;
  return plan;
}

std::vector<std::string> RelationPageLines(const RelationPlan& plan, int width,
                                           const std::vector<std::string>& selectedPhrases,
                                           const PhraseExplainer& explain) {
  // Each cell is 2w pixels wide. For example, width 850 gives w = (850 - 50) / 16 = 50 and cells
  // 100px wide.
  const int w = (width - 50) / 16;
  const Cells cells{std::to_string(2 * w) + "px"};
  std::vector<std::string> out;
  out.push_back(R"(<table border="0" cellpadding="0" cellspacing="0">)");

  // The words: twelve cells, then whatever is left on a second row pair.
  const CellLines& words = plan.words;
  auto wordRows = [&](std::size_t from, std::size_t to) {
    out.push_back("<tr>");
    for (std::size_t k = from; k < to; ++k)
      out.push_back(cells.Fill(IsBoundary(words.syllables[k]) ? kSpacerCell : kBasicPinyinCell, k));
    out.push_back(std::string(kSpacerCell));
    out.push_back("</tr>");
    out.push_back("<tr>");
    for (std::size_t k = from; k < to; ++k)
      out.push_back(cells.Fill(IsBoundary(words.characters[k]) ? kBasicBoundaryCell : kBasicHanziCell, k));
    // The row-end template has no TempNo, so the index passed here is not used.
    out.push_back(cells.Fill(kBasicRowEndCell, 0));
    out.push_back("</tr>");
  };
  // The characters vector is indexed with the same k, so it must be at least as long as the
  // syllables vector.
  const std::size_t count = words.syllables.size();
  wordRows(0, std::min(count, kCellsPerRow));
  // Only two row pairs are written. With 30 cells, the first pair holds cells 0 to 11 and the
  // second holds all of cells 12 to 29 on one row.
  if (count > kCellsPerRow) wordRows(kCellsPerRow, count);

  // The related words in full rows of twelve, then the rest (the row pair is written even empty).
  const CellLines& related = plan.relatedLines;
  const std::size_t relatedCount = related.characters.size();
  // This is the count rounded down to a multiple of twelve. For example, 30 related cells give
  // full = 24: two full row pairs, then 6 cells in the last pair.
  const std::size_t full = relatedCount / kCellsPerRow * kCellsPerRow;
  for (std::size_t from = 0; from < full; from += kCellsPerRow) {
    out.push_back("<tr>");
    for (std::size_t k = from; k < from + kCellsPerRow; ++k)
      out.push_back(cells.Fill(IsBoundary(related.syllables[k]) ? kSpacerCell : kPinyinCell, k));
    out.push_back("</tr>");
    out.push_back("<tr>");
    for (std::size_t k = from; k < from + kCellsPerRow; ++k)
      out.push_back(cells.Fill(IsBoundary(related.characters[k]) ? kBoundaryCell : kHanziCell, k));
    out.push_back("</tr>");
  }
  out.push_back("<tr>");
  for (std::size_t k = full; k < relatedCount; ++k)
    out.push_back(cells.Fill(IsBoundary(related.syllables[k]) ? kSpacerCell : kPinyinCell, k));
  out.push_back(std::string(kSpacerCell));
  out.push_back("</tr>");
  out.push_back("<tr>");
  for (std::size_t k = full; k < relatedCount; ++k)
    out.push_back(cells.Fill(IsBoundary(related.characters[k]) ? kLastBoundaryCell : kLastHanziCell, k));
  // The closing bar appears only when cells are left over. With exactly 24 cells, the last pair
  // holds just the pinyin spacer and an empty character row.
  if (relatedCount > full) out.push_back(cells.Fill(kLastBoundaryCell, 0));
  out.push_back("</tr>");

  out.push_back("</table>");
  out.push_back("<hr color=Gray size=5> ");
  out.push_back(R"(<p style="font-family:楷体; font-size:50px;color:RGB(85,85,85);font-weight:bold; "> )");
  // The chosen phrases with the character: two characters long, then three, then four.
  if (gbk::Characters(plan.character).size() == 1)
    for (std::size_t length = 2; length <= 4; ++length)
      for (const std::string& raw : selectedPhrases) {
        // The outer loop over lengths lists every two-character match before any three-character
        // one. Entries whose trimmed length is outside 2 to 4 never appear, and a phrase listed
        // twice is shown twice.
        const std::string phrase = gbk::Trim(raw);
        if (gbk::Characters(phrase).size() != length || !gbk::Contains(phrase, plan.character)) continue;
        const PhraseEntry entry = explain(phrase);
        // A phrase the explainer has no explanation for is left out entirely, reading included.
        if (entry.explanation.empty()) continue;
        // Newlines in the explanation become spaces so each phrase stays a single page line.
        out.push_back(render::Substitute(kPhraseLine, {{"strCiZu", phrase}, {"strPinYin", entry.reading}}) + ":" +
                      gbk::ReplaceAll(entry.explanation, "\n", " "));
        out.push_back("<br>");
      }
  out.push_back("</p>");
  return out;
}

std::string BasicPinyinPicture(const PathTable& paths, int line) {
  return paths.tempPngFolder + "BasicPinYin" + std::to_string(line) + ".png";
}

std::string BasicHanziPicture(const PathTable& paths, int line) {
  return paths.tempPngFolder + "BasicHanZi" + std::to_string(line) + ".png";
}

bool WriteRelationPage(const RelationPlan& plan, int width, const RelationLists& lists, QueryLayer& query,
                       const PhraseExplainer& explain) {
  const PathTable& paths = query.paths();
  // Gap cells copy the blank picture. Other syllables come from the black pinyin source, falling
  // back to the blank picture.
  auto pinyin = [&](const std::string& syllable, const std::string& out) {
    if (IsBoundary(syllable)) CopyFixedPicture(paths.blankPng, out);
    else ExtractWithFallback(query, syllable, out, {static_cast<int>(PictureSource::PinYinBlack)}, paths.blankPng);
  };
  // The key's part picked out in green for the characters of the group, else the plain picture.
  auto hanzi = [&](const std::string& t, const std::string& out, bool grouped, int second) {
    // Grouped characters first try the picture keyed by the character plus the position of the
    // group key among its components, from the green-part source. If that fails, they use the
    // caller's `second` source, falling back to the grid picture.
    if (grouped && !IsBoundary(t)) {
      const std::string keyed = t + std::to_string(ComponentPosition(lists.forms, t, plan.groupKey));
      if (query.ExtractPicture(keyed, out, static_cast<int>(PictureSource::OnePartGreen))) return;
      ExtractWithFallback(query, t, out, {second}, paths.hanziGridPng);
      return;
    }
    // Gaps and ungrouped characters use the weak black picture without a grid, falling back to the
    // grid picture.
    ExtractWithFallback(query, t, out, {static_cast<int>(PictureSource::WeakBlackNoGrid)}, paths.hanziGridPng);
  };
  // In the word rows, the character and its one-character components are highlighted, with green
  // as their second choice.
  const std::string wordSingles = Singles(plan.character, plan.components);
  for (std::size_t k = 0; k < plan.words.characters.size(); ++k) {
    const int line = static_cast<int>(k);
    pinyin(plan.words.syllables[k], BasicPinyinPicture(paths, line));
    const std::string& t = plan.words.characters[k];
    hanzi(t, BasicHanziPicture(paths, line), gbk::Contains(wordSingles, t),
          static_cast<int>(PictureSource::GreenNoGrid));
  }
  // In the related rows, the character and its one-character relatives are highlighted. Their
  // second choice is the same weak black picture that ungrouped characters get.
  const std::string relatedSingles = Singles(plan.character, plan.related);
  for (std::size_t k = 0; k < plan.relatedLines.characters.size(); ++k) {
    const int line = static_cast<int>(k);
    pinyin(plan.relatedLines.syllables[k], PinyinTempPicture(paths, line));
    const std::string& t = plan.relatedLines.characters[k];
    hanzi(t, HanziTempPicture(paths, line), gbk::Contains(relatedSingles, t),
          static_cast<int>(PictureSource::WeakBlackNoGrid));
  }
  render::PageWriter page(render::PageHead{render::PageCharset::Gb2314, /*compactStyle=*/true});
  for (const std::string& line : RelationPageLines(plan, width, lists.selectedPhrases, explain)) page.Line(line);
  // Only the page write decides the result; a picture that fell back or failed does not make this
  // false.
  return page.WriteTo(paths.formPage);
}

}  // namespace zintra::learning
