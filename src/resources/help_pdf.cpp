// Build step: turns the help page into Help.pdf for the program folder.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: help_pdf PAGE.html OUT.pdf\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QFile page(QString::fromLocal8Bit(argv[1]));
  if (!page.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "help_pdf: cannot read %s\n", argv[1]);
    return 1;
  }
  QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
  pdf.setTitle(QStringLiteral("汀岚汉字 帮助"));
  pdf.setCreator(QStringLiteral("汀岚汉字"));
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
  pdf.setResolution(300);

  QTextDocument doc;
  // Point sizes are measured on the PDF, not on the screen.
  doc.documentLayout()->setPaintDevice(&pdf);
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPointSize(12);
  doc.setDefaultFont(font);
  doc.setDefaultStyleSheet(QStringLiteral(
      "h1 { font-size: 26pt; } h2 { font-size: 16pt; margin-top: 14px; } p, li { line-height: 150%; }"));
  doc.setHtml(QString::fromUtf8(page.readAll()));

  doc.setPageSize(pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
  doc.print(&pdf);
  return QFile::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
