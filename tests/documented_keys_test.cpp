// The keys and environment settings of each program are told in three places:
// the README, the manual page and --help. A rider or maintainer who reads any
// one of them must learn the same keys and the same settings, and every
// setting a program reads must be told in all three.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

namespace fs = std::filesystem;
using zolk::testing::make_temp_dir;
using zolk::testing::program_path;
using zolk::testing::run_program;
using Names = std::set<std::string>;

struct Program {
  const char* name;
  const char* folder;       // its own code
  const char* readme_part;  // its section of the README
  Names settings;           // the environment settings it reads
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

// What each program reads; the source scan below keeps this table honest.
const std::vector<Program> programs = {
    {"planner", "planner", "## The planner", {"ZOLK_DATA", "ZOLK_KEYS", "ZOLK_PRINTER", "ZOLK_DATE", "NO_COLOR"}},
    {"dbmanager", "dbmanager", "## dbmanager", {"ZOLK_DATA", "ZOLK_KEYS", "NO_COLOR"}},
    {"setup", "setup", "## setup", {"ZOLK_DATA", "ZOLK_KEYS", "NO_COLOR"}},
    {"zolkdata", "tools", "## zolkdata", {}},
};

// Read by the programs but the system's own, not ZOLK's to document: the
// terminal type, and the search path for the print commands.
const Names system_settings = {"TERM", "PATH"};

std::string source_dir() {
  const char* source = std::getenv("ZOLK_SOURCE");
  return source != nullptr ? source : ".";
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text from the line that starts with `head` to the next line that starts
// with `next` (or the end); empty when no line starts with `head`.
std::string part_of(const std::string& text, const std::string& head, const std::string& next) {
  std::size_t start = text.rfind(head, 0) == 0 ? 0 : text.find("\n" + head);
  if (start == std::string::npos) return {};
  if (start != 0) ++start;
  std::size_t end = text.find("\n" + next, start + head.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string manual_section(const std::string& page, const std::string& section) {
  return part_of(page, ".SH " + section, ".SH ");
}

// A paragraph of --help that starts with `head` ("Keys:", "Environment:").
std::string help_paragraph(const std::string& help, const std::string& head) {
  std::size_t start = help.find(head);
  if (start == std::string::npos) return {};
  std::size_t end = help.find("\n\n", start);
  return help.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

Names settings_named(const std::string& text) {
  static const std::regex setting(R"(\b(ZOLK_[A-Z]+|NO_COLOR)\b)");
  Names found;
  for (std::sregex_iterator it(text.begin(), text.end(), setting), end; it != end; ++it) found.insert((*it)[1]);
  return found;
}

// The keys the programs act on, in the spellings the three places use
// ("Alt M" or "Alt-M", "Ctrl Left" or "Ctrl-Left", roff's "Ctrl\-Left"),
// each given in one form.
std::string canonical_key(std::string key) {
  if (key.rfind("Alt", 0) == 0) return "Alt " + key.substr(4);
  if (key.rfind("Ctrl", 0) == 0) return "Ctrl-" + key.substr(5);
  return key;
}

std::string without_roff_dashes(std::string text) {
  for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.replace(at, 2, "-");
  return text;
}

Names keys_named(const std::string& raw) {
  static const std::regex key(
      R"(\b(Alt[- ][A-Z]|Ctrl[- ](?:Left|Right)|F(?:10|[1-9])|Enter|Esc|Backspace|Ins|Del|PgUp|PgDn|Up|Down|Left|Right)\b)");
  std::string text = without_roff_dashes(raw);
  Names found;
  for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
    found.insert(canonical_key((*it)[1]));
  return found;
}

std::string joined(const Names& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return "{" + text + "}";
}

// The three places, as one program's keys and settings are told there.
struct Told {
  std::string where;
  std::string keys;
  std::string settings;
};

std::string help_of(const Program& program) {
  auto run = run_program(program_path(program.name), {"--help"}, {}, make_temp_dir());
  EXPECT_EQ(run.status, 0) << program.name << " --help\n" << run.err;
  return run.out;
}

// The README's settings table: the settings whose "read by" cell names the
// program.
Names readme_settings_of(const std::string& readme, const std::string& program) {
  Names found;
  std::istringstream lines(part_of(readme, "## Environment settings", "## "));
  static const std::regex row(R"(^\| `([A-Z_]+)` \| ([^|]*) \|)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch cells;
    if (!std::regex_search(line, cells, row)) continue;
    if (std::regex_search(cells[2].str(), std::regex("\\b" + program + "\\b"))) found.insert(cells[1]);
  }
  return found;
}

std::vector<Told> told_for(const Program& program, const std::string& readme) {
  std::string page = file_text(fs::path(source_dir()) / "man" / (std::string(program.name) + ".1"));
  std::string help = help_of(program);
  std::string readme_part = part_of(readme, program.readme_part, "## ");
  EXPECT_FALSE(page.empty()) << program.name << ": no manual page";
  EXPECT_FALSE(readme_part.empty()) << "the README has no part \"" << program.readme_part << "\"";
  return {
      {"the manual page's KEYS", manual_section(page, "KEYS"), manual_section(page, "ENVIRONMENT")},
      {"--help", help_paragraph(help, "Keys:"), help_paragraph(help, "Environment:")},
      {"the README", readme_part, ""},
  };
}

class DocumentedPrograms : public ::testing::TestWithParam<Program> {
 protected:
  std::string readme = file_text(fs::path(source_dir()) / "README.md");
};

TEST_P(DocumentedPrograms, NameTheSettingsTheProgramReads) {
  const Program& program = GetParam();
  std::vector<Told> told = told_for(program, readme);
  EXPECT_EQ(settings_named(told[0].settings), program.settings)
      << program.name << ": the manual page's ENVIRONMENT names " << joined(settings_named(told[0].settings));
  EXPECT_EQ(settings_named(told[1].settings), program.settings)
      << program.name << ": --help's Environment names " << joined(settings_named(told[1].settings));
  EXPECT_EQ(readme_settings_of(readme, program.name), program.settings)
      << program.name << ": the README's settings table gives it "
      << joined(readme_settings_of(readme, program.name));
}

TEST_P(DocumentedPrograms, NameTheSameKeys) {
  const Program& program = GetParam();
  std::vector<Told> told = told_for(program, readme);
  Names readme_keys = keys_named(told[2].keys);
  for (std::size_t i = 0; i + 1 < told.size(); ++i)
    EXPECT_EQ(keys_named(told[i].keys), readme_keys)
        << program.name << ": " << told[i].where << " names " << joined(keys_named(told[i].keys))
        << ", the README's part names " << joined(readme_keys);
}

INSTANTIATE_TEST_SUITE_P(EachProgram, DocumentedPrograms, ::testing::ValuesIn(programs),
                         [](const auto& info) { return std::string(info.param.name); });

// The extended keys a program's own code acts on, by the names the keyboard
// header gives their scan codes, are named in its part of the README (and so,
// by the test above, in the other two places).
TEST(DocumentedKeys, IncludeEveryKeyTheProgramsCodeActsOn) {
  static const std::map<std::string, std::string> key_of_scan = {
      {"alt_m", "Alt M"},   {"alt_p", "Alt P"},      {"alt_x", "Alt X"},          {"f2", "F2"},
      {"f6", "F6"},         {"f10", "F10"},          {"up", "Up"},                {"down", "Down"},
      {"left", "Left"},     {"right", "Right"},      {"page_up", "PgUp"},         {"page_down", "PgDn"},
      {"insert", "Ins"},    {"del", "Del"},          {"ctrl_left", "Ctrl-Left"},  {"ctrl_right", "Ctrl-Right"},
  };
  static const std::regex acted_on(R"(scan::([a-z_0-9]+))");
  std::string readme = file_text(fs::path(source_dir()) / "README.md");
  for (const Program& program : programs) {
    Names named = keys_named(part_of(readme, program.readme_part, "## "));
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(source_dir()) / program.folder)) {
      std::string file = entry.path().filename().string();
      if (!entry.is_regular_file() || file.find("test") != std::string::npos) continue;
      std::string text = file_text(entry.path());
      Names scans;
      for (std::sregex_iterator it(text.begin(), text.end(), acted_on), end; it != end; ++it) scans.insert((*it)[1]);
      for (const std::string& scan : scans) {
        auto key = key_of_scan.find(scan);
        if (key == key_of_scan.end()) {
          ADD_FAILURE() << entry.path() << " acts on scan::" << scan << ", which this test cannot name";
          continue;
        }
        EXPECT_EQ(named.count(key->second), 1u)
            << entry.path() << " acts on " << key->second << ", which the README's part for " << program.name
            << " does not name";
      }
    }
  }
}

// The keys that act in the whole of a program say what they do in each place:
// the key, then within a short stretch of text one of the words.
struct KeyMeaning {
  const char* program;
  const char* key;
  const char* words;  // a pattern, matched ignoring case
};

const KeyMeaning meanings[] = {
    {"planner", "Alt M", "menu"},        {"planner", "Alt P", "print"},    {"planner", "F2", "place|cancel"},
    {"planner", "Alt X", "end|quit"},    {"planner", "F6", "end|quit"},    {"planner", "F10", "end|quit"},
    {"dbmanager", "Alt X", "end|quit"},  {"dbmanager", "F6", "end|quit"}, {"setup", "Alt X", "end|quit"},
    {"setup", "F6", "end|quit"},
};

TEST(DocumentedKeys, SayWhatTheyDoInEachPlace) {
  std::string readme = file_text(fs::path(source_dir()) / "README.md");
  for (const KeyMeaning& meaning : meanings) {
    const Program* program = nullptr;
    for (const Program& p : programs)
      if (std::string(p.name) == meaning.program) program = &p;
    ASSERT_NE(program, nullptr) << meaning.program;
    std::string key = meaning.key;
    if (key.rfind("Alt ", 0) == 0) key = "Alt[- ]" + key.substr(4);
    // The key's own name (not the start of a longer one), then at most 80
    // characters to one of its words.
    std::regex said("\\b" + key + "\\b[^]{0,80}?(" + meaning.words + ")", std::regex::icase);
    for (const Told& told : told_for(*program, readme))
      EXPECT_TRUE(std::regex_search(without_roff_dashes(told.keys), said))
          << meaning.program << ": " << told.where << " does not say that " << meaning.key << " does "
          << meaning.words;
  }
}

// Every setting the code reads is in the table above for each program whose
// code reads it, or is the system's own. The shared code (platform/,
// common/) counts for the program that uses it, which the table says.
TEST(DocumentedSettings, AreAllTheCodeReads) {
  static const std::regex read(R"re(getenv\("([A-Z_]+)"\))re");
  Names listed;
  for (const Program& program : programs) listed.insert(program.settings.begin(), program.settings.end());
  std::vector<std::string> folders = {"platform", "common"};
  for (const Program& program : programs) folders.push_back(program.folder);
  Names found_anywhere;
  for (const std::string& folder : folders) {
    const Program* owner = nullptr;
    for (const Program& p : programs)
      if (folder == p.folder) owner = &p;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(source_dir()) / folder)) {
      std::string file = entry.path().filename().string();
      // Test code reads the tests' own settings (TMPDIR, ZOLK_BIN).
      if (!entry.is_regular_file() || file.find("test") != std::string::npos) continue;
      std::string text = file_text(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), read), end; it != end; ++it) {
        std::string name = (*it)[1];
        found_anywhere.insert(name);
        if (system_settings.count(name) != 0) continue;
        EXPECT_EQ(listed.count(name), 1u) << entry.path() << " reads " << name << ", which no program documents";
        if (owner != nullptr) {
          EXPECT_EQ(owner->settings.count(name), 1u)
              << entry.path() << " reads " << name << ", which " << owner->name << " does not document";
        }
      }
    }
  }
  // A setting documented but no longer read is as wrong as one read but not
  // documented.
  for (const std::string& name : listed)
    EXPECT_EQ(found_anywhere.count(name), 1u) << name << " is documented but the code never reads it";
}

// The README's settings table names nothing the programs do not read.
TEST(DocumentedSettings, TheReadmeTableHoldsOnlyWhatIsRead) {
  std::string table = part_of(file_text(fs::path(source_dir()) / "README.md"), "## Environment settings", "## ");
  ASSERT_FALSE(table.empty()) << "the README has no part \"## Environment settings\"";
  Names listed;
  for (const Program& program : programs) listed.insert(program.settings.begin(), program.settings.end());
  EXPECT_EQ(settings_named(table), listed);
}

}  // namespace
