#include "reading/explanation_language.h"

#include <QSettings>

#include "kernel/command_ids.h"

namespace zintra {
namespace {

const QString kKey = QStringLiteral("ExplanationLanguage");

}  // namespace

ExplanationLanguage StoredExplanationLanguage() {
  const QString stored = QSettings().value(kKey).toString();
  return LanguageFromLabel(stored.toStdString()).value_or(ExplanationLanguage::Chinese);
}

void RegisterExplanationLanguage(FeatureHost& host, CZintraApp& app, FrameControl& frame) {
  app.explanationLanguage = StoredExplanationLanguage();
  host.AddStartupStep(3, [&app, &frame] { frame.SetComboText(ID_EXPLAIN_LANGUAGE, LanguageLabel(app.explanationLanguage)); });
  host.AddCommand(ID_EXPLAIN_LANGUAGE, CommandRouter::Handler([&app, &frame](const CommandEvent& e) {
                    // The box is not editable; anything else leaves the choice as it was.
                    if (const auto chosen = LanguageFromLabel(e.text)) {
                      app.explanationLanguage = *chosen;
                      QSettings s;
                      s.setValue(kKey, QString::fromStdString(LanguageLabel(*chosen)));
                      s.sync();
                    }
                    frame.SetComboText(ID_EXPLAIN_LANGUAGE, LanguageLabel(app.explanationLanguage));
                  }));
}

}  // namespace zintra
