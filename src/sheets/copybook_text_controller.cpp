#include "sheets/copybook_text_controller.h"

#include "core/gbk_text.h"
#include "core/notices.h"

namespace zintra {

void CopybookTextController::RegisterCommands() {
  frame_.RegisterGuarded(32792, [this] { Annotate(); }, CommandRouter::Enabled());
  frame_.RegisterGuarded(32982, [this] { ignorePolyphonic = !ignorePolyphonic; },
                         CommandRouter::CheckedWhile([this] { return ignorePolyphonic; }));
}

bool CopybookTextController::Annotate() {
  frame_.tasks().contentMode = kAnnotateContentMode;
  std::string text = fields_.Text();
  for (const char* line : {"\n", "\t", "\r"}) text = gbk::ReplaceAll(text, line, "#");
  for (int i = 0; i < 2; ++i) text = gbk::ReplaceAll(text, "##", "#");
  if (gbk::Trim(text).empty()) {
    frame_.PostNotice(kNoticeProblem, "请先导入文本！", 5);
    return false;
  }
  const Annotator annotator(lexicon_.Get(), frame_.app().lists.punctuation);
  Annotation a = annotator.AnnotateText(text);
  if (a.tokens.size() != a.readings.size()) {
    frame_.PostNotice(kNoticeProblem, "汉字和拼音个数不相等！", 5);
    return false;
  }
  annotation_ = std::move(a);
  fields_.SetPinyin(Annotator::PinyinBox(annotation_));
  if (!ignorePolyphonic && Annotator::HasPolyphonicChoice(fields_.Pinyin())) {
    frame_.PostNotice(kNoticeProblem, "请确定多音字的读音。", 5);
    fields_.MarkInPinyin("*", kMarkColor);
    // Readings stored without a blank have no "*": the "," shows the choice in every case.
    fields_.MarkInPinyin(",", kMarkColor);
  }
  return true;
}

bool CopybookTextController::PolyphonicCheck() {
  if (gbk::Trim(fields_.Pinyin()).empty()) {
    Annotate();
    return true;
  }
  if (ignorePolyphonic || !Annotator::HasPolyphonicChoice(fields_.Pinyin())) return true;
  fields_.MarkInPinyin(",", kMarkColor);
  frame_.PostNotice(kNoticeProblem, "请确定多音字的读音！", 5);
  return false;
}

}  // namespace zintra
