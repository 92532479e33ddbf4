#pragma once
// Qt's own dialogs (files, colours, message-box buttons, the text boxes' menus) speak the
// program's language, Simplified Chinese, whatever locale the desktop runs in.
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace zintra {

// Makes Chinese (China) the default locale and installs Qt's zh_CN catalogues from `folder`
// (Qt's translations folder when empty). Returns the catalogues that could not be loaded.
QStringList InstallChineseTranslations(QCoreApplication& app, const QString& folder = {});

}  // namespace zintra
