#include "chinese_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

namespace zintra {
namespace {

// Qt's own widgets speak Chinese once the catalogues are in, whatever the locale was before.
TEST(ChineseTranslations, QtDialogsSpeakChinese) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QTemporaryDir empty;
  EXPECT_EQ(InstallChineseTranslations(*QCoreApplication::instance(), empty.path()),
            (QStringList{"qtbase_zh_CN.qm", "qtwebengine_zh_CN.qm"}));

  EXPECT_TRUE(InstallChineseTranslations(*QCoreApplication::instance()).isEmpty())
      << "Qt's Chinese translations are missing (Debian package qt6-translations-l10n)";
  EXPECT_EQ(QLocale().language(), QLocale::Chinese);
  EXPECT_EQ(QLocale().territory(), QLocale::China);
  // The file dialog, the colour dialog and the message-box buttons.
  for (const auto& [context, source] : {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "File &name:"},
                                        std::pair{"QColorDialog", "&Basic colors"},
                                        std::pair{"QColorDialog", "&Pick Screen Color"}}) {
    const QString shown = QCoreApplication::translate(context, source);
    EXPECT_NE(shown, QString::fromLatin1(source)) << context << " " << source;
  }
  QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("打开"));
}

}  // namespace
}  // namespace zintra
