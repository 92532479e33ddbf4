#pragma once
// The two pages of a question (the question page with its four clickable numbers, the answer
// page with the correct number and the key word's explanation) and the pictures they show,
// written at once so that answering needs no further work. No Qt: the worker and the command
// line write papers alike.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "papers/paper_questions.h"

namespace zintra::papers {

struct PaperFiles {
  std::string pagePattern;  // ".../TestQstTempNo.html": "TempNo" is the 1-based page number
  std::string pngPattern;   // ".../png/-TestNo--TestQst--TempPngNo-.png"
  // The fixed pictures that stand for a hidden or missing part.
  std::string pinyinQuestionPng, characterQuestionPng, grayBlankPng, characterGridPng;
  // Pages for other browsers and the printer name their charset as they know it (GB18030); the
  // program's own page browser reads the pages' traditional name as GB18030 anyway.
  bool standardCharset = false;
};

// One printable document of written pages, in order, each on a sheet of its own: the head of
// the first page, then every page's body. Debian's converter takes a single document only.
bool WritePrintDocument(const std::vector<std::string>& pages, const std::string& output);

// Writes a picture of the source (6 pinyin, 100 character) keyed by `key` to `path`; false when
// there is none.
using PictureExtractor = std::function<bool(int source, const std::string& key, const std::string& path)>;

class PaperPages {
 public:
  PaperPages(PaperFiles files, PictureExtractor extract, std::function<std::string(const std::string&)> describe)
      : files_(std::move(files)), extract_(std::move(extract)), describe_(std::move(describe)) {}

  // The question page of page number `page` (1-based) and its answer page.
  std::string QuestionPage(int page) const;
  std::string AnswerPage(int page) const;

  // Writes question `number` (0-based) as page number + 1, its pictures sized for a browser
  // area `browserWidth` pixels wide. False when a page could not be written.
  bool Write(int number, const Question& q, int browserWidth) const;

  // A new paper: pictures of the last one are no longer shared.
  void Forget() const { extracted_.clear(); }

 private:
  std::string Picture(int number, const std::string& role) const;
  // The file name of the picture of `key`, extracted as this question's `role` the first time.
  std::string Extracted(int number, const std::string& role, int source, const std::string& key) const;
  // An image cell for a picture extracted from `source`; a picture that does not exist shows
  // its text instead, so that an option is never an empty box.
  std::string Cell(int number, const std::string& role, int source, const std::string& key, int width,
                   int height) const;
  std::string Copy(int number, const std::string& role, const std::string& from, int width, int height) const;

  // The picture file already extracted for a source and key in this paper ("" when there is
  // none): a syllable or character that several questions show is cut out of its store once.
  mutable std::unordered_map<std::string, std::string> extracted_;
  PaperFiles files_;
  PictureExtractor extract_;
  std::function<std::string(const std::string&)> describe_;
};

}  // namespace zintra::papers
