#include "common/name_suggestions.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "common/record_scan.h"
#include "common/records.h"
#include "common/subway_tables.h"
#include "common/text.h"
#include "platform/files.h"

namespace zolk {

namespace {

// Optimal string alignment distance: insertions, deletions, substitutions and
// swaps of two neighbouring letters ("havrard") each count one.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    bool part = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'';
    if (part) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The typos a name of this length can carry and still be the name meant.
std::size_t typos_allowed(std::size_t length) { return length < 4 ? 0 : length < 6 ? 1 : 2; }

bool word_matches(const std::string& typed, const std::string& known) {
  return edit_distance(typed, known) <= typos_allowed(std::min(typed.size(), known.size()));
}

// How far a known name is from the typed one; npos when it is not close.
// Whole-name typos rank first, then names that hold every typed word (a word
// missing, or a point of interest named by its first word).
std::size_t closeness(const std::string& typed, const std::vector<std::string>& typed_words,
                      const std::string& known) {
  std::size_t whole = edit_distance(typed, known);
  if (whole <= typos_allowed(typed.size())) return whole;
  if (typed_words.empty()) return std::string::npos;
  std::vector<std::string> known_words = words_of(known);
  std::vector<bool> used(known_words.size(), false);
  for (const std::string& word : typed_words) {
    bool found = false;
    for (std::size_t k = 0; k < known_words.size() && !found; ++k) {
      if (!used[k] && word_matches(word, known_words[k])) used[k] = found = true;
    }
    if (!found) return std::string::npos;
  }
  // A single short typed word would match too much: it must be three letters or more.
  if (typed_words.size() == 1 && typed_words[0].size() < 3) return std::string::npos;
  // Names that begin with the first typed word come first.
  bool same_start = !known_words.empty() && word_matches(typed_words[0], known_words[0]);
  return (same_start ? 3 : 4) + known_words.size() - typed_words.size();
}

// The names of a file's records, as far as a record number can name them.
template <typename Record>
void add_record_names(const char* file_name, std::vector<std::string>& names) {
  platform::RecordFile file(Record::size);
  if (file.open_existing(file_name) != platform::io::ok) return;
  scan_records(file, max_record_number, [&](const std::uint8_t* bytes) {
    Record record;
    record.decode(bytes);
    std::string name = trim_and_lower_text(record.name.view());
    if (!name.empty() && name != "delete123") names.push_back(name);
    return false;
  });
  file.close_after_reading();
}

}  // namespace

std::vector<std::string> closest_names(std::string_view typed, const std::vector<std::string>& known,
                                       std::size_t most) {
  std::string wanted = trim_and_lower_text(typed);
  std::vector<std::string> typed_words = words_of(wanted);
  std::vector<std::tuple<std::size_t, std::size_t, std::string>> ranked;
  for (const std::string& name : known) {
    std::string candidate = trim_and_lower_text(name);
    if (candidate.empty() || candidate == wanted) continue;
    std::size_t score = closeness(wanted, typed_words, candidate);
    if (score != std::string::npos) ranked.emplace_back(score, candidate.size(), candidate);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> closest;
  for (const auto& [score, length, name] : ranked) {
    if (closest.size() == most) break;
    if (std::find(closest.begin(), closest.end(), name) == closest.end()) closest.push_back(name);
  }
  return closest;
}

std::vector<std::string> known_place_names() {
  std::vector<std::string> names;
  for (int line = 1; line <= line_count; ++line)
    for (int position = 1; position <= subway.line_length[line]; ++position)
      names.push_back(trim_and_lower_text(subway.station_names[line][position].view()));
  add_record_names<StopNameRecord>("cramdon.drv", names);
  add_record_names<PointRecord>("charlie.drv", names);
  names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }),
              names.end());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string did_you_mean(const std::vector<std::string>& suggestions) {
  if (suggestions.empty()) return {};
  std::string text = "; did you mean: ";
  for (std::size_t i = 0; i < suggestions.size(); ++i) text += (i == 0 ? "" : ", ") + suggestions[i];
  return text + "?";
}

std::string not_found_note(std::string_view typed, const std::vector<std::string>& suggestions) {
  return "no place called \"" + std::string(typed) + "\"" + did_you_mean(suggestions);
}

}  // namespace zolk
