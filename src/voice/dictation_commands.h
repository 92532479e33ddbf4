#pragma once
// The ribbon commands of dictation (category "语音" and "乱序"), handled by the voice pane's
// dialog and its dictation rules.
#include <functional>

#include "kernel/feature_host.h"
#include "kernel/pane_ids.h"
#include "kernel/services.h"

namespace zintra {

class CHanZiVoiceDlg;


struct DictationCommandOptions {
  // Whether the voice pane shows; empty: the dialog's own visibility.
  std::function<bool()> paneVisible;
  // The clipboard's text; empty: the system clipboard.
  std::function<std::string()> clipboard;
  // Current time in seconds, the seed of "乱序"; empty: the system clock.
  std::function<unsigned()> nowSeconds;
};

void RegisterDictationCommands(FeatureHost& host, const Services& services, CHanZiVoiceDlg& dialog,
                               DictationCommandOptions options = {});

}  // namespace zintra
