/*
 * Turns a run's plan into the text of a case file and back, and handles the damage a plan can
 * name. write_case and read_case must agree on field names and separators, so a change to one
 * needs the same change in the other. The small helpers serve both directions: split undoes
 * joined, and program_named looks names up through program_name. read_case checks damage with
 * parse_damage but stores it as text, while scrambled computes damaged bytes from nothing but its
 * arguments. No state is kept between calls.
 */
#include "monkey/run_plan.h"

#include <sstream>

#include "monkey/key_items.h"
#include "monkey/text_lines.h"

namespace zolk::monkey {

namespace {

constexpr std::string_view printer_modes[] = {"file", "full", "missing", "pipe"};
constexpr std::string_view data_names[] = {"bundled", "small", "limits", "empty"};

template <std::size_t N>
bool one_of(std::string_view value, const std::string_view (&allowed)[N]) {
  for (std::string_view word : allowed)
    if (value == word) return true;
  return false;
}

// Empty parts are kept, so "a||b" gives "a", "" and "b", and an empty text gives one empty part. A
// separator at the very end gives a last empty part, since substr accepts a start equal to the
// size.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string joined(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

}  // namespace

std::string_view program_name(Program program) {
  switch (program) {
    case Program::planner: return "planner";
    case Program::dbmanager: return "dbmanager";
    case Program::setup: return "setup";
  }
  // Reached only by a value that is none of the enumerators.
  return "planner";
}

std::optional<Program> program_named(std::string_view name) {
  for (Program program : all_programs)
    if (program_name(program) == name) return program;
  return std::nullopt;
}

// Words are taken in the order kind, file, number, as in "cut tdir.cfg 100", and a word left over
// refuses the whole text.
std::optional<Damage> parse_damage(std::string_view text) {
  std::istringstream words{std::string(text)};
  Damage damage;
  words >> damage.kind;
  bool needs_file = damage.kind == "missing" || damage.kind == "dir" || damage.kind == "cut" || damage.kind == "bytes";
  bool needs_number = damage.kind == "cut" || damage.kind == "bytes";
  if (!needs_file && damage.kind != "none" && damage.kind != "config-dir") return std::nullopt;
  // The file must be a plain name, so that the damage names an entry of the run's directory and
  // nothing above or below it.
  if (needs_file && (!(words >> damage.file) || damage.file.find('/') != std::string::npos || damage.file == ".." ||
                     damage.file == "."))
    return std::nullopt;
  if (needs_number && !(words >> damage.number)) return std::nullopt;
  std::string more;
  if (words >> more) return std::nullopt;
  return damage;
}

std::string damage_text(const Damage& damage) {
  std::string text = damage.kind;
  if (!damage.file.empty()) text += " " + damage.file;
  if (damage.kind == "cut" || damage.kind == "bytes") text += " " + std::to_string(damage.number);
  return text;
}

// The kinds "none" and "config-dir" carry no file, so they give false here.
bool damages_checked_files(const Damage& damage) {
  return damage.file.ends_with(".drv") || damage.file == "install.journal";
}

std::string scrambled(std::string bytes, std::uint64_t seed) {
  // The modulo below would divide by zero on an empty string.
  if (bytes.empty()) return bytes;
  std::uint64_t state = seed;
  auto next = [&state] {  // xorshift64*, never stuck at zero
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1DULL;
  };
  // Setting the low bit keeps the state from being zero, from which the shifts and xors would
  // never leave; seeds 4 and 5 therefore both start from 5.
  state = seed | 1;
  // For 250 bytes this makes 250 / 100 + 1 = 3 replacements. Places may repeat and a new byte may
  // equal the old one, so fewer bytes can end up different.
  for (std::size_t count = bytes.size() / 100 + 1; count > 0; --count) {
    // The place is drawn before the value; swapping the two draws would change what every kept
    // seed produces.
    std::size_t at = next() % bytes.size();
    bytes[at] = static_cast<char>(next() >> 56);
  }
  return bytes;
}

std::string write_case(const RunPlan& plan, std::string_view comment) {
  std::ostringstream out;
  // Each line gets its own '#', as read_case would otherwise take it for a field.
  for (const std::string& line : split(comment, '\n'))
    if (!line.empty()) out << "# " << line << '\n';
  out << "program: " << program_name(plan.program) << '\n';
  out << "data: " << plan.data << '\n';
  out << "damage: " << plan.damage << '\n';
  out << "config: " << (plan.config ? joined(*plan.config, '|') : "none") << '\n';
  out << "printer: " << plan.printer << '\n';
  out << "date: " << plan.date << '\n';
  out << "no-color: " << (plan.no_color ? "yes" : "no") << '\n';
  // read_case splits this at whitespace, so an argument holding a space comes back as two.
  out << "arguments: " << joined(plan.arguments, ' ') << '\n';
  if (!plan.after.empty()) out << "after: " << plan.after << '\n';
  // The keys go last, because read_case takes everything after "keys:" as script.
  out << "keys:\n" << wrap_items(plan.keys, 76);
  return out.str();
}

std::optional<RunPlan> read_case(std::string_view text, std::string& error) {
  RunPlan plan;
  // The plan already defaults to planner, so only this flag tells a named program from none.
  bool seen_program = false;
  std::vector<std::string_view> lines = lines_of(text);
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    std::string_view line = lines[number - 1];
    // Applies only above "keys:"; below it a line starting with '#' is part of the script.
    if (line.empty() || line.front() == '#') continue;
    // Only the first colon separates, so a value may hold more of them.
    std::size_t colon = line.find(':');
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    if (colon == std::string_view::npos) return fail("no \"field:\"");
    std::string_view field = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "keys") {
      if (!value.empty()) return fail("the keys start on the line after \"keys:\"");
      plan.keys.clear();
      // The line number counts from 1, so used as an index it is already the line after "keys:".
      for (std::size_t rest = number; rest < lines.size(); ++rest) plan.keys += lines[rest];
      if (!seen_program) return fail("no \"program:\" before the keys");
      return plan;
    }
    if (field == "program") {
      auto program = program_named(value);
      if (!program) return fail("unknown program \"" + std::string(value) + "\"");
      plan.program = *program;
      seen_program = true;
    } else if (field == "data") {
      if (!one_of(value, data_names)) return fail("unknown data set \"" + std::string(value) + "\"");
      plan.data = value;
    } else if (field == "damage") {
      if (!parse_damage(value)) return fail("unknown damage \"" + std::string(value) + "\"");
      plan.damage = value;
    } else if (field == "config") {
      if (value == "none")
        plan.config.reset();
      else
        plan.config = split(value, '|');
    } else if (field == "printer") {
      if (!one_of(value, printer_modes)) return fail("unknown printer \"" + std::string(value) + "\"");
      plan.printer = value;
    } else if (field == "date") {
      plan.date = value;
    } else if (field == "no-color") {
      if (value != "yes" && value != "no") return fail("no-color is yes or no");
      plan.no_color = value == "yes";
    } else if (field == "after") {
      plan.after = value;
    } else if (field == "arguments") {
      plan.arguments.clear();
      std::istringstream words{std::string(value)};
      for (std::string word; words >> word;) plan.arguments.push_back(word);
    } else {
      return fail("unknown field \"" + std::string(field) + "\"");
    }
  }
  error = "no \"keys:\"";
  return std::nullopt;
}

}  // namespace zolk::monkey
