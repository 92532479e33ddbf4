/*
 * Builds a lexicon into one contiguous binary image and answers lookups straight from such an
 * image. ImageWriter reserves an ImageHeader, appends 8-byte-aligned sections, including the
 * phrase trie from WriteTrie and the record tables from WriteRecords, and Finish fills in section
 * ranges, fingerprints and two hashes. Both building from lists and FromImage end in Attach, which
 * checks every section before pointing the members into the image; owner_ keeps those bytes alive.
 */
#include "core/lexicon.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/gbk_text.h"

namespace zintra {
namespace {

constexpr char kMagic[8] = {'Z', 'L', 'E', 'X', 'I', 'C', 'O', 'N'};
// The direct tables have one entry per BMP code point; larger code points go through searched
// lists.
constexpr std::size_t kPlane = 0x10000;

// Enumerator order is each section's index in ImageHeader::sections and kSectionCount sizes that
// array, so adding a section changes the header; an image of the same version with another count
// is refused as damaged.
enum Section : std::uint32_t {
  kPhrases,
  kReadings,
  kRecordReadings,
  kRecordLines,
  kPunctuation,
  kEdgeStart,
  kTerminal,
  kEdgeCp,
  kEdgeChild,
  kRootChild,
  kInPhrase,
  kRecordOfBmp,
  kRecordOfAstral,
  kSectionCount
};

struct SectionRange {
  std::uint64_t offset;
  std::uint64_t size;
};

// The image starts with this header; every section after it starts on an 8-byte boundary.
struct ImageHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t sectionCount;
  std::uint64_t imageSize;
  std::uint64_t payloadHash;  // of the bytes after the header
  StoreFingerprint sources[kLexiconSources];
  SectionRange sections[kSectionCount];
  std::uint64_t headerHash;  // of the header bytes before this field
};

std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
std::uint64_t Load64(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL, kP2 = 0xC2B2AE3D27D4EB4FULL, kP3 = 0x165667B19E3779F9ULL;

class ImageWriter {
 public:
  ImageWriter() { bytes_.resize(sizeof(ImageHeader)); }
  template <typename T>
  void Array(Section s, const std::vector<T>& values) {
    Begin(s);
    Append(values.data(), values.size() * sizeof(T));
    End(s);
  }
  // Layout: a uint32 count, count + 1 uint32 end offsets starting at 0, then the strings back to
  // back; {ab, c} gives 2, offsets 0, 2, 3 and text abc. Indexes past the end of list become empty
  // strings and entries beyond count are dropped, which pads readings to the phrase count.
  void Strings(Section s, const std::vector<std::string>& list, std::size_t count) {
    Begin(s);
    const auto n = static_cast<std::uint32_t>(count);
    Append(&n, sizeof n);
    std::vector<std::uint32_t> offsets{0};
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      if (i < list.size()) text += list[i];
      offsets.push_back(static_cast<std::uint32_t>(text.size()));
    }
    Append(offsets.data(), offsets.size() * sizeof(std::uint32_t));
    Append(text.data(), text.size());
    End(s);
  }
  // Call once and last, since the bytes are moved out; the payload hash comes first because the
  // header hash covers it.
  std::string Finish(const LexiconFingerprints& sources) {
    ImageHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = Lexicon::kFormatVersion;
    h.sectionCount = kSectionCount;
    h.imageSize = bytes_.size();
    h.payloadHash = HashBytes(std::string_view(bytes_).substr(sizeof(ImageHeader)));
    for (std::size_t i = 0; i < kLexiconSources; ++i) h.sources[i] = sources[i];
    std::copy(std::begin(sections_), std::end(sections_), h.sections);
    h.headerHash = HashBytes(std::string_view(reinterpret_cast<const char*>(&h), offsetof(ImageHeader, headerHash)));
    std::memcpy(bytes_.data(), &h, sizeof h);
    return std::move(bytes_);
  }

 private:
  void Begin(Section s) {
    // Zero padding brings the image to a multiple of 8 so each section starts aligned; End's size
    // leaves that padding out.
    bytes_.resize((bytes_.size() + 7) / 8 * 8, '\0');
    sections_[s].offset = bytes_.size();
  }
  void End(Section s) { sections_[s].size = bytes_.size() - sections_[s].offset; }
  void Append(const void* p, std::size_t n) { bytes_.append(static_cast<const char*>(p), n); }

  std::string bytes_;
  SectionRange sections_[kSectionCount] = {};
};

// The trie in flat arrays: nodes numbered in creation order, each node's edges sorted.
void WriteTrie(ImageWriter& w, const std::vector<std::string>& phrases) {
  // Keys put the parent node above bit 21 and the code point, which fits in 21 bits, below it;
  // node 0 is the root, each new node takes the next number with terminal -1, and empty phrases
  // are skipped so the root is never terminal.
  std::unordered_map<std::uint64_t, std::uint32_t> edges;
  edges.reserve(phrases.size() * 2);
  std::vector<std::int32_t> terminal{-1};
  std::vector<std::uint8_t> inPhrase(kPlane, 0);
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    const std::string& p = phrases[i];
    if (p.empty()) continue;
    std::uint32_t node = 0;
    for (std::size_t pos = 0; pos < p.size();) {
      const char32_t cp = gbk::NextCodePoint(p, pos);
      if (cp < kPlane) inPhrase[cp] = 1;
      const std::uint64_t key = (static_cast<std::uint64_t>(node) << 21) | cp;
      auto [it, inserted] = edges.try_emplace(key, static_cast<std::uint32_t>(terminal.size()));
      if (inserted) terminal.push_back(-1);
      node = it->second;
    }
    // The first of identical phrases takes every occurrence; later copies never match.
    if (terminal[node] < 0) terminal[node] = static_cast<std::int32_t>(i);
  }
  const std::size_t nodes = terminal.size();
  std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted(edges.begin(), edges.end());
  std::sort(sorted.begin(), sorted.end());  // by parent node, then code point
  std::vector<std::uint32_t> edgeStart(nodes + 1, 0), edgeCp, edgeChild, rootChild(kPlane, 0);
  edgeCp.reserve(sorted.size());
  edgeChild.reserve(sorted.size());
  for (const auto& [key, child] : sorted) {
    const auto parent = static_cast<std::uint32_t>(key >> 21);
    const auto cp = static_cast<char32_t>(key & 0x1FFFFF);
    ++edgeStart[parent + 1];
    edgeCp.push_back(cp);
    edgeChild.push_back(child);
    // Root edges to BMP code points also go into the direct rootChild table, where 0 means no edge
    // since the root is nobody's child.
    if (parent == 0 && cp < kPlane) rootChild[cp] = child;
  }
  // Counting each parent's run and summing gives node n the edges [edgeStart[n], edgeStart[n + 1])
  // by code point. For 学生 and 学习: 学 is node 1, 生 node 2 with terminal 0, 习 node 3 with terminal 1,
  // edgeStart 0, 1, 3, 3, 3.
  for (std::size_t n = 0; n < nodes; ++n) edgeStart[n + 1] += edgeStart[n];
  w.Array(kEdgeStart, edgeStart);
  w.Array(kTerminal, terminal);
  w.Array(kEdgeCp, edgeCp);
  w.Array(kEdgeChild, edgeChild);
  w.Array(kRootChild, rootChild);
  w.Array(kInPhrase, inPhrase);
}

// Each six-line group adds one trimmed reading, even when its first line is empty or longer than
// one character, so a record index is the group number. The first group for a code point wins;
// astral pairs are sorted and flattened for RecordOf's search.
void WriteRecords(ImageWriter& w, const std::vector<std::string>& records) {
  std::vector<std::string> readings;
  std::vector<std::int32_t> bmp(kPlane, -1);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> astral;
  for (std::size_t r = 0; r < records.size(); r += 6) {
    const std::string& ch = records[r];
    const auto index = static_cast<std::int32_t>(readings.size());
    readings.push_back(r + 1 < records.size() ? gbk::Trim(records[r + 1]) : std::string());
    std::size_t pos = 0;
    if (ch.empty()) continue;
    const char32_t cp = gbk::NextCodePoint(ch, pos);
    if (pos != ch.size()) continue;
    if (cp < kPlane) {
      if (bmp[cp] < 0) bmp[cp] = index;
    } else if (std::none_of(astral.begin(), astral.end(), [cp](const auto& e) { return e.first == cp; })) {
      astral.emplace_back(cp, static_cast<std::uint32_t>(index));
    }
  }
  std::sort(astral.begin(), astral.end());
  std::vector<std::uint32_t> flatAstral;
  for (const auto& [cp, index] : astral) flatAstral.insert(flatAstral.end(), {cp, index});
  w.Strings(kRecordReadings, readings, readings.size());
  w.Array(kRecordOfBmp, bmp);
  w.Array(kRecordOfAstral, flatAstral);
}

}  // namespace

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed) {
  // Four independent lanes over 32-byte blocks keep the multiplier busy; then the tail.
  const char* p = bytes.data();
  const std::size_t n = bytes.size();
  std::uint64_t lanes[4] = {seed + kP1 + kP2, seed + kP2, seed, seed - kP1};
  std::size_t i = 0;
  // Whole 32-byte blocks go through the lanes 8 bytes each; the rest goes 8 and then 1 byte at a
  // time, so every length, 0 included, is covered.
  for (; i + 32 <= n; i += 32)
    for (int l = 0; l < 4; ++l) lanes[l] = Rotl(lanes[l] + Load64(p + i + 8 * l) * kP2, 31) * kP1;
  std::uint64_t h = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18) + n;
  for (; i + 8 <= n; i += 8) h = Rotl(h ^ (Rotl(Load64(p + i) * kP2, 31) * kP1), 27) * kP1 + kP3;
  for (; i < n; ++i) h = Rotl(h ^ (static_cast<std::uint8_t>(p[i]) * kP3), 11) * kP1;
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  return h ^ (h >> 32);
}

std::vector<std::string> StringTable::ToVector() const {
  std::vector<std::string> out;
  out.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) out.emplace_back((*this)[i]);
  return out;
}

// gbkOffset[i] is the GB18030 offset of cps[i], plus one final entry for the total width, so code
// points [s, s + len) span gbkOffset[s] to gbkOffset[s + len]; a malformed byte counts 1. For a好:
// cps 0x61, 0x597D, offsets 0, 1, 3.
CodePointText::CodePointText(std::string_view utf8) {
  cps.reserve(utf8.size() / 2 + 1);
  gbkOffset.reserve(utf8.size() / 2 + 2);
  std::size_t gbk = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t cp = gbk::NextCodePoint(utf8, pos);
    cps.push_back(cp);
    gbkOffset.push_back(gbk);
    const bool strayByte = cp == 0xFFFD && pos - start == 1;
    gbk += strayByte ? 1 : gbk::CodePointWidth(cp);
  }
  gbkOffset.push_back(gbk);
}

// The static is built by the three-list constructor, not this one, so there is no recursion, and
// it is initialised once even across threads.
Lexicon::Lexicon() {
  // Every empty lexicon shares one image: its fixed tables are half a megabyte.
  static const Lexicon empty(std::vector<std::string>{}, {}, {});
  *this = empty;
}

Lexicon::Lexicon(const std::vector<std::string>& phrases, const std::vector<std::string>& readings,
                 const std::vector<std::string>& records, const std::vector<std::string>& punctuation,
                 const LexiconFingerprints& sources) {
  ImageWriter w;
  w.Strings(kPhrases, phrases, phrases.size());
  w.Strings(kReadings, readings, phrases.size());  // missing readings are empty
  w.Strings(kRecordLines, records, records.size());
  w.Strings(kPunctuation, punctuation, punctuation.size());
  WriteTrie(w, phrases);
  WriteRecords(w, records);
  auto bytes = std::make_shared<const std::string>(w.Finish(sources));
  // The view is taken before the pointer moves into owner_; moving a shared_ptr leaves the string
  // in place, so image_ stays valid.
  image_ = *bytes;
  owner_ = std::move(bytes);
  Attach();
}

Lexicon Lexicon::From(const ReferenceLists& lists) {
  if (lists.prebuiltLexicon) return *lists.prebuiltLexicon;
  return Lexicon(lists.phrases, lists.phraseReadings, lists.characterRecords, lists.punctuation);
}

// Each refusal returns an empty lexicon and, when state is given, says why. Alignment is checked
// because header and tables are read in place as 64- and 32-bit values, and version before the
// rest so another format reads as OtherVersion.
Lexicon Lexicon::FromImage(std::shared_ptr<const void> owner, std::string_view image, ImageState* state) {
  auto refuse = [state](ImageState why) {
    if (state) *state = why;
    return Lexicon();
  };
  if (image.size() < sizeof(ImageHeader) || std::memcmp(image.data(), kMagic, sizeof kMagic) != 0)
    return refuse(ImageState::Damaged);
  if (reinterpret_cast<std::uintptr_t>(image.data()) % 8 != 0) return refuse(ImageState::Damaged);
  const auto& h = *reinterpret_cast<const ImageHeader*>(image.data());
  if (h.version != kFormatVersion) return refuse(ImageState::OtherVersion);
  if (h.sectionCount != kSectionCount || h.imageSize != image.size() ||
      h.headerHash != HashBytes(image.substr(0, offsetof(ImageHeader, headerHash))) ||
      h.payloadHash != HashBytes(image.substr(sizeof(ImageHeader))))
    return refuse(ImageState::Damaged);
  Lexicon lexicon;
  lexicon.owner_ = std::move(owner);
  lexicon.image_ = image;
  if (!lexicon.Attach()) return refuse(ImageState::Damaged);
  if (state) *state = ImageState::Ready;
  return lexicon;
}

bool Lexicon::Attach() {
  const auto& h = *reinterpret_cast<const ImageHeader*>(image_.data());
  // Each range must be aligned, after the header and within the image; comparing size with what
  // remains after offset cannot overflow, since offset is already known to lie within the image.
  for (const auto& s : h.sections)
    if (s.offset % 8 != 0 || s.offset < sizeof(ImageHeader) || s.offset > image_.size() ||
        s.size > image_.size() - s.offset)
      return false;
  auto at = [&](Section s) { return image_.data() + h.sections[s].offset; };
  auto count = [&](Section s, std::size_t width) { return h.sections[s].size / width; };
  // A string section needs its count and n + 1 offsets that start at 0, never decrease and end at
  // the text length, so every entry stays inside. The {ab, c} section is 19 bytes: n = 2, room for
  // 3 offsets, text 19 - 4 - 12 = 3, the last offset.
  auto strings = [&](Section s, StringTable& table) {
    const SectionRange& r = h.sections[s];
    if (r.size < 8) return false;
    std::uint32_t n;
    std::memcpy(&n, at(s), 4);
    if ((r.size - 4) / 4 < std::uint64_t{n} + 1) return false;
    const auto* offsets = reinterpret_cast<const std::uint32_t*>(at(s) + 4);
    const std::uint64_t textSize = r.size - 4 - 4 * (std::uint64_t{n} + 1);
    if (offsets[0] != 0 || offsets[n] != textSize) return false;
    for (std::uint32_t i = 0; i < n; ++i)
      if (offsets[i + 1] < offsets[i]) return false;
    table = StringTable(offsets, at(s) + 4 + 4 * (std::size_t{n} + 1), n);
    return true;
  };
  if (!strings(kPhrases, phrases_) || !strings(kReadings, readings_) || !strings(kRecordReadings, recordReadings_) ||
      !strings(kRecordLines, recordLines_) || !strings(kPunctuation, punctuation_))
    return false;
  if (readings_.size() != phrases_.size()) return false;

  // The terminal array gives the node count, at least 1 for the root, and each direct table must
  // hold exactly one entry per BMP code point.
  nodeCount_ = count(kTerminal, 4);
  const std::size_t edges = count(kEdgeCp, 4);
  if (nodeCount_ == 0 || count(kEdgeStart, 4) != nodeCount_ + 1 || count(kEdgeChild, 4) != edges ||
      count(kRootChild, 4) != kPlane || count(kInPhrase, 1) != kPlane || count(kRecordOfBmp, 4) != kPlane)
    return false;
  edgeStart_ = reinterpret_cast<const std::uint32_t*>(at(kEdgeStart));
  terminal_ = reinterpret_cast<const std::int32_t*>(at(kTerminal));
  edgeCp_ = reinterpret_cast<const std::uint32_t*>(at(kEdgeCp));
  edgeChild_ = reinterpret_cast<const std::uint32_t*>(at(kEdgeChild));
  rootChild_ = reinterpret_cast<const std::uint32_t*>(at(kRootChild));
  inPhrase_ = reinterpret_cast<const std::uint8_t*>(at(kInPhrase));
  recordOfBmp_ = reinterpret_cast<const std::int32_t*>(at(kRecordOfBmp));
  recordOfAstral_ = reinterpret_cast<const std::uint32_t*>(at(kRecordOfAstral));
  astralRecords_ = count(kRecordOfAstral, 8);

  // Whatever a damaged image says, no lookup may leave the arrays.
  if (edgeStart_[0] != 0 || edgeStart_[nodeCount_] != edges) return false;
  // Edge starts that rise from 0 to the edge count keep Child's searches inside edgeCp_; terminal
  // values must be -1 or a phrase index.
  for (std::size_t n = 0; n < nodeCount_; ++n)
    if (edgeStart_[n + 1] < edgeStart_[n] || terminal_[n] >= static_cast<std::int64_t>(phrases_.size()) ||
        terminal_[n] < -1)
      return false;
  // No edge may lead to node 0, which Child also returns for no edge.
  for (std::size_t e = 0; e < edges; ++e)
    if (edgeChild_[e] == 0 || edgeChild_[e] >= nodeCount_) return false;
  const auto records = static_cast<std::int64_t>(recordReadings_.size());
  for (std::size_t cp = 0; cp < kPlane; ++cp)
    if (rootChild_[cp] >= nodeCount_ || recordOfBmp_[cp] < -1 || recordOfBmp_[cp] >= records) return false;
  for (std::size_t i = 0; i < astralRecords_; ++i)
    if (recordOfAstral_[2 * i + 1] >= records) return false;
  return true;
}

LexiconFingerprints Lexicon::sources() const {
  LexiconFingerprints out;
  const auto& h = *reinterpret_cast<const ImageHeader*>(image_.data());
  std::copy(std::begin(h.sources), std::end(h.sources), out.begin());
  return out;
}

std::size_t Lexicon::phraseWidth(std::size_t i) const { return gbk::Width(phrases_[i]); }

std::uint32_t Lexicon::Child(std::uint32_t node, char32_t cp) const {
  if (node == 0 && cp < kPlane) return rootChild_[cp];
  const std::uint32_t* first = edgeCp_ + edgeStart_[node];
  const std::uint32_t* last = edgeCp_ + edgeStart_[node + 1];
  const std::uint32_t* it = std::lower_bound(first, last, static_cast<std::uint32_t>(cp));
  return it != last && *it == cp ? edgeChild_[it - edgeCp_] : 0;
}

// Reports every occurrence as start and length in code points plus phrase index, ordered by start
// then length, following the trie from each start until it has no edge; overlaps are kept. With
// the test fixture, 中国人 gives (0, 2) for 中国, (0, 3) for 中国人 and (1, 2) for 国人.
std::vector<PhraseMatch> Lexicon::FindAll(const CodePointText& text) const {
  std::vector<PhraseMatch> matches;
  const std::size_t n = text.cps.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t node = 0;
    for (std::size_t j = i; j < n; ++j) {
      node = Child(node, text.cps[j]);
      if (node == 0) break;
      if (terminal_[node] >= 0)
        matches.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i + 1),
                           static_cast<std::uint32_t>(terminal_[node])});
    }
  }
  return matches;
}

bool Lexicon::InSomePhrase(char32_t cp) const { return cp >= kPlane || inPhrase_[cp] != 0; }

// -1 means no record. BMP code points are a direct lookup; astral ones a lower-bound search over
// the even entries of the sorted flat pairs, the odd entry after a hit being the record index.
int Lexicon::RecordOf(char32_t cp) const {
  if (cp < kPlane) return recordOfBmp_[cp];
  std::size_t lo = 0, hi = astralRecords_;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (recordOfAstral_[2 * mid] < cp) lo = mid + 1;
    else hi = mid;
  }
  return lo < astralRecords_ && recordOfAstral_[2 * lo] == cp ? static_cast<int>(recordOfAstral_[2 * lo + 1]) : -1;
}

}  // namespace zintra
