// How well the recogniser hears words spoken by espeak-ng: for grammars of several sizes drawn
// from a word list, the share of listed words heard as themselves, and how often a word outside
// the grammar is taken for a listed one.
//
//   recognition_measure WORDS.tsv [--sizes 5,20,50] [--voices 175,130] [--outside 20] [--verbose]
//
// WORDS.tsv: one word a line, its pinyin after a tab. The first words make the grammars (the
// first 5, the first 20, ...); the last `outside` words are never in a grammar.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "voice/mandarin_speech.h"
#include "voice/speech_grammar.h"
#include "voice/speech_recognizer.h"

namespace {

using namespace zintra::voice;

std::vector<int> Numbers(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  for (std::string n; std::getline(in, n, ',');) out.push_back(std::stoi(n));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s WORDS.tsv [--sizes 5,20,50] [--voices 175,130] [--outside 20]\n", argv[0]);
    return 2;
  }
  std::vector<int> sizes = {5, 20, 50}, speeds = {175, 130};
  int outside = 20;
  bool verbose = false;
  for (int i = 2; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--verbose") {
      verbose = true;
      --i;
      continue;
    }
    if (i + 1 >= argc) break;
    if (flag == "--sizes") sizes = Numbers(argv[i + 1]);
    else if (flag == "--voices") speeds = Numbers(argv[i + 1]);
    else if (flag == "--outside") outside = std::stoi(argv[i + 1]);
  }
  std::vector<std::string> words;
  std::map<std::string, std::string> readings;
  std::ifstream in(argv[1]);
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || readings.count(line.substr(0, tab))) continue;
    words.push_back(line.substr(0, tab));
    readings[words.back()] = line.substr(tab + 1);
  }
  const int largest = *std::max_element(sizes.begin(), sizes.end());
  if (static_cast<int>(words.size()) < largest + outside) {
    std::fprintf(stderr, "need %d words, have %zu\n", largest + outside, words.size());
    return 2;
  }
  const std::vector<std::string> outsiders(words.end() - outside, words.end());

  const std::string voice = MandarinVoiceId();
  if (voice.empty()) {
    std::fprintf(stderr, "espeak-ng or its Mandarin voice is not available\n");
    return 1;
  }
  std::map<std::pair<std::string, int>, std::vector<std::int16_t>> spoken;
  auto speak = [&](const std::string& word, int wpm) -> const std::vector<std::int16_t>& {
    auto& s = spoken[{word, wpm}];
    if (s.empty()) s = MandarinSpeech(word, wpm);
    return s;
  };
  const auto readingOf = [&](const std::string& w) { return readings.at(w); };

  std::string speedList;
  for (int s : speeds) speedList += (speedList.empty() ? "" : ",") + std::to_string(s);
  std::printf("voice %s at %s words a minute, %d words outside the grammars\n",
              voice.c_str(), speedList.c_str(), outside);
  std::printf("%-6s %-10s %-10s %-10s %-14s %-14s %s\n", "words", "right", "wrong", "unheard", "accuracy",
              "outside-taken", "ms/utterance");
  for (int size : sizes) {
    const std::vector<std::string> grammarWords(words.begin(), words.begin() + size);
    SpeechRecognizer recognizer;
    if (!recognizer.Load(MakeDecoderGrammar(grammarWords, readingOf))) {
      std::fprintf(stderr, "grammar of %d: %s\n", size, recognizer.error().c_str());
      return 1;
    }
    int right = 0, wrong = 0, unheard = 0, taken = 0, trials = 0, outsideTrials = 0;
    double decodeMs = 0;
    auto decode = [&](const std::vector<std::int16_t>& s) {
      const auto t0 = std::chrono::steady_clock::now();
      const int r = recognizer.Decode(s.data(), s.size());
      decodeMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (verbose) std::printf(" %s\n", r >= 0 ? grammarWords[static_cast<std::size_t>(r)].c_str() : "(not understood)");
      return r;
    };
    for (int wpm : speeds) {
      for (int i = 0; i < size; ++i) {
        if (verbose) std::printf("%s (%d wpm):", grammarWords[static_cast<std::size_t>(i)].c_str(), wpm);
        const int r = decode(speak(grammarWords[static_cast<std::size_t>(i)], wpm));
        ++trials;
        if (r == i) ++right;
        else if (r >= 0) ++wrong;
        else ++unheard;
      }
      for (const auto& w : outsiders) {
        ++outsideTrials;
        if (verbose) std::printf("outside %s (%d wpm):", w.c_str(), wpm);
        if (decode(speak(w, wpm)) >= 0) ++taken;
      }
    }
    std::printf("%-6d %-10d %-10d %-10d %5.1f%% (%d/%d) %5.1f%% (%d/%d) %.0f\n", size, right, wrong, unheard,
                100.0 * right / trials, right, trials, 100.0 * taken / outsideTrials, taken, outsideTrials,
                decodeMs / (trials + outsideTrials));
  }
  return 0;
}
