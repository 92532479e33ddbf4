#include "sheets/document_output.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace zintra {

void PdfDocumentOutput::Convert(const PdfJob& job, std::function<void(const PdfResult&)> done) {
  converter_.Start(job, {}, std::move(done));
}

void PdfDocumentOutput::ShowInFileManager(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
  auto* call = new QProcess;
  QObject::connect(call, &QProcess::finished, call, [call, folder](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) QDesktopServices::openUrl(folder);
    call->deleteLater();
  });
  QObject::connect(call, &QProcess::errorOccurred, call, [call, folder](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    QDesktopServices::openUrl(folder);
    call->deleteLater();
  });
  call->start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--reply-timeout=3000"),
               QStringLiteral("--dest=org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
               QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
               QStringLiteral("array:string:") + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded),
               QStringLiteral("string:")});
}

}  // namespace zintra
