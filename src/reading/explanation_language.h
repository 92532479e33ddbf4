#pragma once
// "释义语言": whether pages, games and papers explain a word in Chinese, in English or in both.
// The choice is kept in the program's QSettings beside the visual style ("ExplanationLanguage"),
// since the learner's settings file has a fixed form.
#include "core/zintra_app.h"
#include "kernel/feature_host.h"
#include "kernel/services.h"

namespace zintra {

// The stored choice (中文 where none is stored or it is not one of the three).
ExplanationLanguage StoredExplanationLanguage();

// Reads the stored choice into the application object, shows it in the ribbon's combo box at
// start and stores every new choice made there.
void RegisterExplanationLanguage(FeatureHost& host, CZintraApp& app, FrameControl& frame);

}  // namespace zintra
