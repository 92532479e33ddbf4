/*
 * Lays page furniture over an existing PDF. StampDocument reads each page's media box with qpdf,
 * and StampPages draws a stamp document of the same page sizes in memory with Qt's PDF writer.
 * Each stamp page is then copied into the input as a form XObject and drawn over its page.
 * AddOutline adds one outline entry per page and the title goes into /Info before qpdf writes the
 * output. Any exception becomes false with an error text.
 */
#include "render/pdf_stamp.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <exception>
#include <vector>

namespace zintra {

namespace {

// Media box size of one input page; StampPages gives its stamp page exactly this size.
struct PageBox {
  double width, height;  // points
};

// The header size and the footer size of the converter's own options, in points.
constexpr double kHeaderPt = 10, kFooterPt = 12;
// Header and footer sit in the 6 mm margins, their text's middle about 3 mm from the edge.
constexpr double kEdgePt = 3.0 / 25.4 * 72;
// Left and right inset of the header and footer rectangles: 8 mm, about 22.7 points, so on a
// 595-point wide page the text band is about 549.6 points wide.
constexpr double kSidePt = 8.0 / 25.4 * 72;

// The Kai face first: Noto CJK shares glyphs between characters and the Kangxi radicals, and a
// PDF's text layer then reads "页" as "⻚", so a search for "第1页" would miss the footer.
QFont StampFont(double points) {
  QFont f(QStringLiteral("LXGW WenKai"));
  f.setFamilies({QStringLiteral("LXGW WenKai"), QStringLiteral("Noto Sans CJK SC")});
  f.setPointSizeF(points);
  return f;
}

// One stamp page per document page, the same size, transparent but for the texts.
QByteArray StampPages(const std::vector<PageBox>& boxes, const PdfStamp& stamp) {
  // The writer streams into this array through the buffer; the PDF is complete only once
  // painter.end() has run.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);  // one unit is one point
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setCreator(QString::fromUtf8(kPublisher));
  QPainter painter;
  const QString title = QStringLiteral("[") + QString::fromStdString(stamp.title) + QStringLiteral("]");
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // ExactMatch keeps the input's own size instead of snapping to a nearby standard size, so
    // stamp and page match point for point.
    const QPageSize size(QSizeF(boxes[i].width, boxes[i].height), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    writer.setPageSize(size);
    // The size is set before begin() for the first page and before newPage() for later ones, so
    // every stamp page gets its own document page's size.
    if (i == 0) {
      // An empty result tells StampDocument the stamps could not be drawn.
      if (!painter.begin(&writer)) return {};
    } else {
      writer.newPage();
    }
    const double w = boxes[i].width, h = boxes[i].height;
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(StampFont(kHeaderPt));
    // The rectangle is one line high and centred on kEdgePt (about 8.5 points): with a 14-point
    // line height its top sits near 1.5 points.
    const double headerH = QFontMetricsF(painter.font()).height();
    painter.drawText(QRectF(kSidePt, kEdgePt - headerH / 2, w - 2 * kSidePt, headerH), Qt::AlignCenter, title);
    painter.setFont(StampFont(kFooterPt));
    const double footerH = QFontMetricsF(painter.font()).height();
    // The footer band is centred kEdgePt above the bottom edge; publisher, counter and address
    // share it, aligned left, centre and right.
    const QRectF footer(kSidePt, h - kEdgePt - footerH / 2, w - 2 * kSidePt, footerH);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kPublisher));
    // Pages count from 1, so the second of three pages gets PageCounter(2, 3).
    painter.drawText(footer, Qt::AlignCenter,
                     QString::fromStdString(PageCounter(static_cast<int>(i) + 1, static_cast<int>(boxes.size()))));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(stamp.address));
  }
  // With no boxes begin() was never called and no page is drawn.
  painter.end();
  return bytes;
}

// One outline entry per page under the document's title, so that a reader's side panel lists
// the pages and a long sheet can be jumped through.
void AddOutline(QPDF& doc, const std::vector<QPDFPageObjectHelper>& pages, const std::string& title) {
  // With no pages the title entry would have no destination, so no outline is added.
  if (pages.empty()) return;
  // A destination showing the whole page: [page /Fit].
  auto dest = [&](std::size_t i) {
    return QPDFObjectHandle::newArray(
        {pages[i].getObjectHandle(), QPDFObjectHandle::newName("/Fit")});
  };
  QPDFObjectHandle outlines = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
  QPDFObjectHandle top = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
  outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
  outlines.replaceKey("/First", top);
  outlines.replaceKey("/Last", top);
  // The open entries below the root: the title entry plus one per page, so 4 for a three-page
  // document.
  outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(1 + static_cast<long long>(pages.size())));
  top.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title));
  top.replaceKey("/Parent", outlines);
  // The title entry itself jumps to the first page.
  top.replaceKey("/Dest", dest(0));
  std::vector<QPDFObjectHandle> items;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    QPDFObjectHandle item = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
    item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString("第" + std::to_string(i + 1) + "页"));
    item.replaceKey("/Parent", top);
    item.replaceKey("/Dest", dest(i));
    // Siblings are chained both ways; the first has no /Prev and the last no /Next.
    if (!items.empty()) {
      item.replaceKey("/Prev", items.back());
      items.back().replaceKey("/Next", item);
    }
    items.push_back(item);
  }
  top.replaceKey("/First", items.front());
  top.replaceKey("/Last", items.back());
  // A positive /Count leaves the title entry open, so its pages are listed at once.
  top.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(items.size())));
  QPDFObjectHandle root = doc.getRoot();
  root.replaceKey("/Outlines", outlines);
  // Asks the reader to open with the outline panel shown.
  root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

}  // namespace

// PageCounter(2, 3) gives 第2页/共3页.
std::string PageCounter(int page, int pages) {
  return "第" + std::to_string(page) + "页/共" + std::to_string(pages) + "页";
}

bool StampDocument(const std::string& input, const std::string& output, const PdfStamp& stamp,
                   std::string* error) {
  try {
    QPDF doc;
    doc.processFile(input.c_str());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();
    std::vector<PageBox> boxes;
    for (auto& page : pages) {
      // Width and height come from the box corners, whatever its origin.
      const auto r = page.getMediaBox().getArrayAsRectangle();
      boxes.push_back({r.urx - r.llx, r.ury - r.lly});
    }
    const QByteArray stampBytes = StampPages(boxes, stamp);
    // Only with pages is an empty stamp buffer a failure; an empty document is still rewritten
    // with its title.
    if (!pages.empty() && stampBytes.isEmpty()) {
      if (error) *error = "无法生成页眉页脚：" + output;
      return false;
    }
    QPDF stamps;
    // An empty document's stamp bytes hold no pages, so they are not parsed.
    if (!pages.empty()) {
      stamps.processMemoryFile("stamps", stampBytes.constData(), static_cast<size_t>(stampBytes.size()));
    }
    std::vector<QPDFPageObjectHelper> stampPages =
        pages.empty() ? std::vector<QPDFPageObjectHelper>{} : QPDFPageDocumentHelper(stamps).getAllPages();
    // Pairs page i with stamp page i; StampPages made one stamp per box, in document order.
    for (std::size_t i = 0; i < pages.size() && i < stampPages.size(); ++i) {
      QPDFPageObjectHelper& page = pages[i];
      // The stamp page is turned into a form XObject and copied into doc, since objects of another
      // QPDF cannot be referenced directly.
      QPDFObjectHandle form = doc.copyForeignObject(stampPages[i].getFormXObjectForPage());
      QPDFObjectHandle resources = page.getAttribute("/Resources", true);
      int suffix = 1;
      // A name starting with /Fx that this page's resources do not use yet, so no existing XObject
      // is replaced.
      const std::string name = resources.getUniqueResourceName("/Fx", suffix);
      // Content-stream text that draws the form scaled into the page's media box; when it is empty
      // the page is left unstamped.
      const std::string place = page.placeFormXObject(form, name, page.getMediaBox().getArrayAsRectangle());
      if (place.empty()) continue;
      // Makes sure an /XObject subdictionary exists before the key is set in it.
      resources.mergeResources(QPDFObjectHandle::parse("<< /XObject << >> >>"));
      resources.getKey("/XObject").replaceKey(name, form);
      // The converter's content is wrapped so that its graphics state cannot move the stamp.
      page.addPageContents(doc.newStream("q\n"), true);
      // The stamp is drawn after Q restores the state saved by the opening q, on top of the page's
      // own content.
      page.addPageContents(doc.newStream("\nQ\n" + place), false);
    }
    AddOutline(doc, pages, stamp.title);
    // The title only goes into an existing /Info dictionary; none is created.
    if (QPDFObjectHandle info = doc.getTrailer().getKey("/Info"); info.isDictionary())
      info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(stamp.title));
    QPDFWriter writer(doc, output.c_str());
    writer.setStaticID(false);
    writer.write();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = "无法加上页眉页脚：" + output + "（" + e.what() + "）";
    return false;
  }
}

}  // namespace zintra
