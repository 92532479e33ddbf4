#pragma once
// The sheets' documents on this desktop: the converter as a child process and the file manager
// showing the finished document.
#include <memory>
#include <string>

#include "render/pdf_converter.h"
#include "sheets/sheet_controller.h"

namespace zintra {

class PdfDocumentOutput : public DocumentOutput {
 public:
  explicit PdfDocumentOutput(std::string converterPath) : converter_(std::move(converterPath)) {}
  bool Busy() const override { return converter_.IsRunning(); }
  void Convert(const PdfJob& job, std::function<void(const PdfResult&)> done) override;
  // The freedesktop file manager selects the document; without one, its folder is opened.
  void ShowInFileManager(const std::string& path) override;
  void Cancel() { converter_.Cancel(); }

 private:
  PdfConverter converter_;
};

}  // namespace zintra
