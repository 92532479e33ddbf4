#include "chinese_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zintra {

QStringList InstallChineseTranslations(QCoreApplication& app, const QString& folder) {
  // The program's own texts are Simplified Chinese only: a desktop in any other locale (or in
  // Traditional Chinese) still gets the dialogs in the language of the rest of the window. The
  // default locale also names the web engine's language, which its PDF viewer shows.
  const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
  QLocale::setDefault(chinese);
  const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  QStringList missing;
  for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(chinese, catalogue, QStringLiteral("_"), from) && QCoreApplication::installTranslator(translator))
      continue;
    delete translator;
    missing << catalogue + QStringLiteral("_zh_CN.qm");
  }
  return missing;
}

}  // namespace zintra
