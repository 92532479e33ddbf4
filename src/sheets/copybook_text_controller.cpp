#include "sheets/copybook_text_controller.h"

#include "core/gbk_text.h"
#include "core/notices.h"
#include "kernel/command_ids.h"

namespace zintra {

void CopybookTextController::RegisterCommands(FeatureHost& host) {
  host.AddGuardedCommand(ID_GETPINYIN_FROMHANZI, [this] { Annotate(); }, CommandRouter::Enabled());
  host.AddGuardedCommand(ID_PASS_DUOYINZI, [this] { ignorePolyphonic = !ignorePolyphonic; },
                         CommandRouter::CheckedWhile([this] { return ignorePolyphonic; }));
}

bool CopybookTextController::Annotate() {
  services_.tasks.contentMode = kAnnotateContentMode;
  std::string text = fields_.Text();
  for (const char* line : {"\n", "\t", "\r"}) text = gbk::ReplaceAll(text, line, "#");
  for (int i = 0; i < 2; ++i) text = gbk::ReplaceAll(text, "##", "#");
  if (gbk::Trim(text).empty()) {
    services_.PostNotice(kNoticeProblem, "请先导入文本！", 5);
    return false;
  }
  const Annotator annotator(lexicon_.Get(), services_.app.lists.punctuation);
  Annotation a = annotator.AnnotateText(text);
  if (a.tokens.size() != a.readings.size()) {
    services_.PostNotice(kNoticeProblem, "汉字和拼音个数不相等！", 5);
    return false;
  }
  annotation_ = std::move(a);
  fields_.SetPinyin(Annotator::PinyinBox(annotation_));
  if (!ignorePolyphonic && Annotator::HasPolyphonicChoice(fields_.Pinyin())) {
    services_.PostNotice(kNoticeProblem, "请确定多音字的读音。", 5);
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
  services_.PostNotice(kNoticeProblem, "请确定多音字的读音！", 5);
  return false;
}

}  // namespace zintra
