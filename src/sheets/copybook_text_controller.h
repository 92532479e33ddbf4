#pragma once
// The copybook dialog's text and pinyin fields without widgets: the annotation command "注音",
// the polyphonic check that the sheet commands run first, and the switch "忽略".
#include <string>

#include "core/annotation.h"
#include "core/shared_lexicon.h"
#include "kernel/command_ids.h"
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

// What the controller asks of the dialog's fields.
class CopybookFields {
 public:
  virtual ~CopybookFields() = default;
  virtual std::string Text() const = 0;
  virtual std::string Pinyin() const = 0;
  virtual void SetPinyin(const std::string& text) = 0;
  // Every occurrence of `mark` in the pinyin field in bold, in the colour (r + 256 g + 65536 b).
  virtual void MarkInPinyin(const std::string& mark, int color) = 0;
};

class CopybookTextController {
 public:
  static constexpr int kAnnotateContentMode = 702;
  static constexpr int kMarkColor = 255 + 256 * 153 + 65536 * 18;

  CopybookTextController(const Services& services, CopybookFields& fields)
      : services_(services), fields_(fields), lexicon_(services.lexicon) {}

  // ID_GETPINYIN_FROMHANZI "注音" and ID_PASS_DUOYINZI "忽略".
  void RegisterCommands(FeatureHost& host);
  // "注音" after its busy guard; false when it stopped with a notice.
  bool Annotate();
  // Before a sheet task: true when the task may start.
  bool PolyphonicCheck();

  bool ignorePolyphonic = false;
  // The last annotation's parallel lists, read by the sheets.
  const Annotation& annotation() const { return annotation_; }

 private:
  const Services& services_;
  CopybookFields& fields_;
  SharedLexicon& lexicon_;
  Annotation annotation_;
};

}  // namespace zintra
