// Unit tests of the monkey's pure parts: script items, the plans and their
// case files, the scripts it makes from a seed, the shrinking, and the
// verdict on a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "monkey/data_sets.h"
#include "monkey/key_items.h"
#include "monkey/landmarks.h"
#include "monkey/run_plan.h"
#include "monkey/script_maker.h"
#include "monkey/shrink.h"
#include "monkey/verdict.h"
#include "platform/key_script.h"

namespace zolk::monkey {

// GoogleTest finds this by the namespace of RunPlan, so it must stay outside the unnamed namespace
// below. A failed comparison then prints the plan as a case file, not as raw bytes.
void PrintTo(const RunPlan& plan, std::ostream* out) { *out << write_case(plan, ""); }

namespace {

// Covers the edges of the item syntax: no script at all, a doubled brace, line ends of both kinds,
// a name never closed, and a '}' without an opening brace, which is a plain character.
TEST(MonkeyKeyItems, SplitsAsTheBackendReads) {
  struct Case {
    std::string script;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"ab", {"a", "b"}},
      {"{Enter}x{Alt-M}", {"{Enter}", "x", "{Alt-M}"}},
      {"{{a", {"{{", "a"}},
      {"a\r\n{Esc}\nb", {"a", "{Esc}", "b"}},
      {"x{Typeahead}{F10}", {"x", "{Typeahead}", "{F10}"}},
      {"a{Enter", {"a", "{Enter"}},
      {"}", {"}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(split_items(c.script), c.items);
    std::string without_line_ends;
    for (char ch : c.script)
      if (ch != '\r' && ch != '\n') without_line_ends += ch;
    // Joining gives back the script without its line ends, so splitting loses nothing else, not
    // even the unclosed "{Enter".
    EXPECT_EQ(join_items(split_items(c.script)), without_line_ends);
  }
}

// Checks typed against the backend's own parser: what it reads from the keys must be the text that
// went in.
TEST(MonkeyKeyItems, TypedTextIsTypedBack) {
  // Only the opening brace is doubled, since '}' outside a name stands for itself.
  EXPECT_EQ(typed("park {st}"), "park {{st}");
  // Tab and 0x01 lie below 32. 0xE9 is dropped whether char is signed or not: as -23 it is below
  // 32, as 233 above 126.
  EXPECT_EQ(typed("a\tb\x01\xE9"), "ab");
  std::string error;
  auto script = platform::parse_key_script(typed("{x}{{ y"), error);
  ASSERT_TRUE(script) << error;
  std::string back;
  for (const auto& item : script->items) back += static_cast<char>(item.code);
  EXPECT_EQ(back, "{x}{{ y");
}

TEST(MonkeyKeyItems, WrappedLinesBreakBetweenItems) {
  // Holds three braces in a row on purpose: they must be read as "{{" and then "{Ctrl-Right}",
  // also after wrapping.
  std::string script = "{Alt-M}{Down}{Down}{Enter}harvard square{Enter}{{{Ctrl-Right}{Screen}";
  // Width 1 puts every item on its own line, 5 is shorter than most names in braces, and 76 lets
  // many items share a line.
  for (std::size_t width : {1u, 5u, 12u, 76u}) {
    SCOPED_TRACE(width);
    std::string wrapped = wrap_items(script, width);
    EXPECT_EQ(split_items(wrapped), split_items(script));
    std::size_t start = 0;
    // Walks from line end to line end. A wrapped script ends with one, so the last line is checked
    // too.
    for (std::size_t end; (end = wrapped.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = wrapped.substr(start, end - start);
      // A line is longer than the width only when one item is.
      if (line.size() > width) {
        EXPECT_EQ(split_items(line).size(), 1u) << line;
      }
    }
  }
}

// "harvard" stands only in the first list, "brookline street" only in the second and "symphony
// hall" only in the third. A script with one of these names must have used that list, which the
// test of typed names relies on.
Vocabulary sample_words() {
  return {{"harvard", "park street", "dudley square", "fenway park"},
          {"dudley square", "brookline street"},
          {"fenway park", "symphony hall"},
          {"1", "47", "C1"}};
}

// The choices point into words, so the caller must keep it alive while they are used. "empty" has
// no vocabulary, which makes plan_run meet a null pointer as well.
std::vector<DataChoice> sample_choices(const Vocabulary& words) {
  return {{"bundled", &words, 3}, {"small", &words, 1}, {"empty", nullptr, 1}};
}

// Compares whole plans over 200 seeds for each program, so a field that write_case leaves out or
// read_case alters shows as soon as a plan sets it. The note has two lines to prove that it does
// not run into the fields.
TEST(MonkeyRunPlans, CaseFilesGiveThePlanBack) {
  Vocabulary words = sample_words();
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    for (Program program : all_programs) {
      RunPlan plan = plan_run(run_seed(7, seed), program, sample_choices(words));
      std::string text = write_case(plan, "found something\nsecond line");
      std::string error;
      auto back = read_case(text, error);
      ASSERT_TRUE(back) << error << "\n" << text;
      EXPECT_EQ(*back, plan) << text;
    }
  }
}

TEST(MonkeyRunPlans, FaultyCaseFilesAreNamedByLine) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"program: planner\n", "no \"keys:\""},
      {"data: small\nkeys:\nx\n", "line 2: no \"program:\" before the keys"},
      {"program: editor\nkeys:\n", "line 1: unknown program \"editor\""},
      {"program: setup\nprinter: lpt1\nkeys:\n", "line 2: unknown printer \"lpt1\""},
      {"program: setup\ndata: huge\nkeys:\n", "line 2: unknown data set \"huge\""},
      {"program: setup\n# c\nnoise\nkeys:\n", "line 3: no \"field:\""},
      {"program: setup\nkeys: x\n", "line 2: the keys start on the line after \"keys:\""},
      {"program: setup\ncolour: red\nkeys:\n", "line 2: unknown field \"colour\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(read_case(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

// none has no config at all, empty has one with a single empty line. The case file must keep the
// two apart, or a replay would start from another configuration than the run did.
TEST(MonkeyRunPlans, NoConfigurationIsToldFromAnEmptyOne) {
  RunPlan none;
  RunPlan empty;
  empty.config = std::vector<std::string>{""};
  std::string error;
  EXPECT_FALSE(read_case(write_case(none, ""), error)->config);
  EXPECT_EQ(read_case(write_case(empty, ""), error)->config, empty.config);
}

// Every script the monkey makes is one the backend takes, and the same seed
// always makes the same one.
TEST(MonkeyRunPlans, DamageIsReadAsWritten) {
  struct Case {
    std::string text;
    bool valid;
    // Whether the damage hits a file the data checks read: the .drv files and install.journal do,
    // while tdir.cfg and ralph.out do not.
    bool data_files;
  } cases[] = {
      {"none", true, false},
      {"config-dir", true, false},
      {"missing ralph.drv", true, true},
      {"dir tdir.cfg", true, false},
      {"dir install.journal", true, true},
      {"bytes ralph.out 3", true, false},
      {"cut newyork.drv 1999", true, true},
      {"bytes charlie.drv 77", true, true},
      {"missing", false, false},
      {"cut ralph.drv", false, false},
      {"bytes ralph.drv x", false, false},
      {"dir ../ralph.drv", false, false},
      {"dir ..", false, false},
      {"none ralph.drv", false, false},
      {"melt ralph.drv", false, false},
      {"missing ralph.drv 3", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto damage = parse_damage(c.text);
    // An assertion, so that the lines below never look into a missing value. Invalid texts end
    // here, through the continue.
    ASSERT_EQ(damage.has_value(), c.valid);
    if (!damage) continue;
    // Written back, the damage must give the very same text, since plans and case files hold it as
    // text.
    EXPECT_EQ(damage_text(*damage), c.text);
    EXPECT_EQ(damages_checked_files(*damage), c.data_files);
  }
}

// The number alone decides what changes, so a replayed case gets the same damaged bytes.
TEST(MonkeyRunPlans, ScramblingChangesFewBytesTheSameWay) {
  std::string bytes(1000, 'a');
  std::string once = scrambled(bytes, 5);
  EXPECT_EQ(once, scrambled(bytes, 5));
  EXPECT_NE(once, scrambled(bytes, 6));
  EXPECT_EQ(once.size(), bytes.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) changed += once[i] != bytes[i];
  // At least one byte must differ, or the damage would be none; at most 11 of the 1000, so that
  // the file still looks mostly right.
  EXPECT_GE(changed, 1u);
  EXPECT_LE(changed, 11u);
  // The smallest inputs: with no bytes there is nothing to change, and a single byte must not grow
  // or vanish.
  EXPECT_EQ(scrambled("", 5), "");
  EXPECT_EQ(scrambled("z", 0).size(), 1u);
}

// Each seed is tried with a full and an empty vocabulary, as runs on data without names must get
// valid scripts too. Validity is decided by the backend's parser.
TEST(MonkeyScripts, AreValidAndRepeatable) {
  Vocabulary words = sample_words();
  Vocabulary none;
  for (Program program : all_programs) {
    SCOPED_TRACE(std::string(program_name(program)));
    std::set<std::string> distinct;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
      for (const Vocabulary* vocabulary : {&words, &none}) {
        std::string keys = make_keys(seed, program, *vocabulary);
        std::string error;
        ASSERT_TRUE(platform::parse_key_script(keys, error)) << error << "\n" << keys;
        EXPECT_EQ(make_keys(seed, program, *vocabulary), keys);
        distinct.insert(keys);
      }
    }
    // The seed decides: most of them make a script of their own.
    EXPECT_GT(distinct.size(), 300u);
  }
}

// The scripts are biased to reach every screen: over many seeds each
// program's scripts take every path its screens offer, and every script ends
// with the keys that leave every screen.
TEST(MonkeyScripts, ReachEveryScreen) {
  Vocabulary words = sample_words();
  struct Case {
    Program program;
    // Compared as whole items, so "M" and "m" are two paths, and a letter inside "{Alt-M}" does
    // not count as "M".
    std::vector<std::string> paths;  // items some script must hold
  } cases[] = {
      {Program::planner,
       {"{Alt-M}", "{Click}", "M", "G", "R", "O", "B", "C", "P", "S", "T", "A", "m", "{F2}", "{Alt-P}", "{PgDn}",
        "{PgUp}", "{MouseUp}", "{MouseDown}", "{RightClick}", "{Typeahead}", "{F10}", "{Ins}", "{Del}",
        "{Ctrl-Left}", "{Ctrl-Right}", "{Up}", "{F6}", "q", "v"}},
      {Program::dbmanager,
       {"E", "T", "P", "D", "V", "H", "A", "N", "L", "I", "9", "{PgDn}", "{PgUp}", "{Esc}", "{Click}", "{Ins}"}},
      {Program::setup, {"Y", "y", "N", "n", "1", "2", "3", "4", "{Up}", "{Esc}", "{Alt-X}", "{F6}", "{Bksp}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(program_name(c.program)));
    // Collected over all 400 seeds: a path passes when at least one script holds it.
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
      std::string keys = make_keys(seed, c.program, words);
      for (const std::string& item : split_items(keys)) seen.insert(item);
      // The ending is checked for each script, not over all of them, because every session needs
      // its way out.
      EXPECT_TRUE(keys.ends_with("{Screen}{Alt-X}{Enter}{Esc}{Alt-X}{Enter}{F6}{Enter}{Alt-X}")) << keys;
    }
    for (const std::string& path : c.paths) EXPECT_TRUE(seen.contains(path)) << path;
  }
}

TEST(MonkeyScripts, TypeTheNamesOfTheData) {
  Vocabulary words = sample_words();
  // The names hold no brace, so typed leaves them as they are and they can be looked for in the
  // raw keys.
  std::map<Program, std::vector<std::string>> wanted = {
      {Program::planner, {"harvard", "fenway park", "47"}},
      {Program::dbmanager, {"brookline street", "symphony hall", "C1"}},
      {Program::setup, {"dudley square"}},
  };
  for (const auto& [program, names] : wanted) {
    std::string all;
    // Run together for one search. No name can match across a seam, since each script ends in
    // "{Alt-X}".
    for (std::uint64_t seed = 0; seed < 400; ++seed) all += make_keys(seed, program, words);
    for (const std::string& name : names) EXPECT_NE(all.find(name), std::string::npos) << name;
  }
}

// Shares are checked loosely: over 80 of 1000 runs for each program, and more for the planner than
// for setup.
TEST(MonkeyScripts, RunsAreSharedByThePrograms) {
  std::map<Program, int> counts;
  // The braces hold two pointers, which make the list from a range: all three programs.
  for (std::uint64_t run = 0; run < 1000; ++run) ++counts[program_of_run(3, run, {all_programs, all_programs + 3})];
  for (Program program : all_programs) EXPECT_GT(counts[program], 80) << program_name(program);
  EXPECT_GT(counts[Program::planner], counts[Program::setup]);
  // With one program to choose from, every run must get it.
  for (std::uint64_t run = 0; run < 100; ++run)
    EXPECT_EQ(program_of_run(3, run, {Program::setup}), Program::setup);
}

// Gathers what 500 plans choose for each part of the starting state.
TEST(MonkeyScripts, PlansVaryTheWorldTheyStartIn) {
  Vocabulary words = sample_words();
  std::set<std::string> data, printers, damages;
  std::set<bool> configured;
  for (std::uint64_t seed = 0; seed < 500; ++seed) {
    RunPlan plan = plan_run(run_seed(1, seed), Program::dbmanager, sample_choices(words));
    data.insert(plan.data);
    printers.insert(plan.printer);
    auto damage = parse_damage(plan.damage);
    ASSERT_TRUE(damage) << plan.damage;
    // Only the kind is kept; file and number vary too much to list.
    damages.insert(damage->kind);
    configured.insert(plan.config.has_value());
    EXPECT_EQ(plan.program, Program::dbmanager);
  }
  // Equality works both ways: each value must turn up at least once, and no other may. A new data
  // set, printer or kind of damage has to be added to these lists.
  EXPECT_EQ(data, (std::set<std::string>{"bundled", "small", "empty"}));
  EXPECT_EQ(printers, (std::set<std::string>{"file", "full", "missing", "pipe"}));
  EXPECT_EQ(damages, (std::set<std::string>{"none", "config-dir", "missing", "dir", "cut", "bytes"}));
  EXPECT_EQ(configured, (std::set<bool>{false, true}));
  bool trips = false;
  // Stops at the first planner plan whose arguments begin with "from". The empty test comes first
  // because front() needs an element.
  for (std::uint64_t seed = 0; seed < 500 && !trips; ++seed) {
    RunPlan plan = plan_run(run_seed(1, seed), Program::planner, sample_choices(words));
    trips = !plan.arguments.empty() && plan.arguments.front() == "from";
  }
  EXPECT_TRUE(trips) << "no trip on the command line";
}

// Uses a made-up fault in place of sessions, so the fewest items are known beforehand and the
// result can be compared exactly.
TEST(MonkeyShrinking, KeepsOnlyWhatTheFaultNeeds) {
  std::vector<std::string> items;
  for (int i = 0; i < 100; ++i) items.push_back(std::to_string(i));
  // Returns a test that copies wanted, because it outlives the call and is often given a temporary
  // list.
  auto needs = [](const std::vector<std::string>& wanted) {
    return [wanted](const std::vector<std::string>& some) {
      // The fault shows when the wanted items stand in this order.
      std::size_t next = 0;
      // Walks once through the items and moves on at each match. With wanted "3", "96", the list
      // "3", "50", "96" shows the fault and "96", "3" does not.
      for (const std::string& item : some)
        if (next < wanted.size() && item == wanted[next]) ++next;
      return next == wanted.size();
    };
  };
  // A single item, two far apart, the very first ones, and a pair of neighbours with the last
  // item: dropping runs of items must work at both ends and across gaps.
  struct Case {
    std::vector<std::string> wanted;
  } cases[] = {{{"17"}}, {{"3", "96"}}, {{"0", "1", "2"}}, {{"50", "51", "99"}}};
  for (const Case& c : cases) {
    int trials = 0;
    EXPECT_EQ(shrink_items(items, needs(c.wanted), 1000, trials), c.wanted);
    EXPECT_GT(trials, 0);
    // Staying under the budget shows that the shrinking ended by itself and was not cut off.
    EXPECT_LT(trials, 1000);
  }
  int trials = 0;
  // Five trials are too few to finish. The budget must be kept exactly, and the list returned must
  // still show the fault, though it may hold items that are not needed.
  std::vector<std::string> cut_short = shrink_items(items, needs({"3", "96"}), 5, trials);
  EXPECT_EQ(trials, 5);
  EXPECT_TRUE(needs({"3", "96"})(cut_short));
  // No item is called "x", so every trial fails and the full list has to come back.
  EXPECT_EQ(shrink_items(items, needs({"x"}), 100, trials).size(), items.size()) << "nothing can go";
}

// A number counts only inside the section and right after .TP: 7 stands before the section, 5
// lacks its .TP and 9 belongs to the next one, which leaves 0, 1 and 2.
TEST(MonkeyExitStatuses, AreReadFromTheSection) {
  std::string page =
      ".TH X 1\n.SH DESCRIPTION\n.TP\n.B 7\nnot a status\n.SH \"EXIT STATUS\"\n.TP\n.B 0\nfine\n"
      ".TP\n.B 1\nbad\n.B 5\nnot after .TP\n.TP\n.B 2\nworse\n.SH SEE ALSO\n.TP\n.B 9\n";
  EXPECT_EQ(exit_statuses_of_page(page), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(exit_statuses_of_page(".TH X 1\n.SH NAME\nx\n").empty());
}

// Holds the real pages to what the verdict needs: a status section that starts with 0.
TEST(MonkeyExitStatuses, OfTheManualPages) {
  for (Program program : all_programs) {
    std::string name(program_name(program));
    std::vector<int> statuses = exit_statuses_of_page(read_file(std::string(ZOLK_SOURCE_DIR) + "/man/" + name + ".1"));
    SCOPED_TRACE(name);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), 0);
    // A page that listed the sanitizers' status would make a report look like an ordinary exit.
    for (int status : statuses) EXPECT_NE(status, sanitizer_status);
  }
}

TEST(MonkeyLandmarks, AreReadAndFound) {
  std::string error;
  // The setup line between the two planner lines checks that indexes count within a program: "Why
  // not walk" is 1, not 2.
  Landmarks marks = read_landmarks("# reach\nplanner: WHERE STARTING:\n\nsetup: Mouse installed?\nplanner: Why not walk\n", error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(marks[Program::planner], (std::vector<std::string>{"WHERE STARTING:", "Why not walk"}));
  EXPECT_EQ(landmarks_shown(marks, Program::planner, "  WHERE STARTING: x\n      Why not walk\n"),
            (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(landmarks_shown(marks, Program::setup, "WHERE STARTING:"), std::vector<std::size_t>{});
  EXPECT_TRUE(landmarks_shown(marks, Program::dbmanager, "anything").empty());
  // No colon, an unknown program, and a colon with nothing after it all give the same message and
  // an empty result.
  for (std::string faulty : {"planner WHERE\n", "editor: x\n", "setup: \n"}) {
    EXPECT_TRUE(read_landmarks(faulty, error).empty());
    EXPECT_EQ(error, "line 1: not \"program: text\"") << faulty;
  }
  // The landmark file of the tree is read here as well, so a bad line fails this test before it
  // stops a monkey run.
  read_landmarks(read_file(std::string(ZOLK_SOURCE_DIR) + "/monkey/landmarks.txt"), error);
  EXPECT_EQ(error, "") << "monkey/landmarks.txt";
}

// The facts of a run in which judge finds nothing. The tests change single facts of it, so that
// what judge then reports comes from that change.
RunFacts good_run(Program program) {
  RunFacts facts;
  facts.program = program;
  facts.listed_statuses = {0, 1, 2};
  facts.time_limit = 10;
  return facts;
}

// Keeps the order judge gives, so the tables fix the order of findings too.
std::vector<std::string> kinds_of(const std::vector<Finding>& findings) {
  std::vector<std::string> kinds;
  for (const Finding& finding : findings) kinds.emplace_back(kind_name(finding.kind));
  return kinds;
}

TEST(MonkeyVerdict, NamesEachFault) {
  // The top frame lies in a library header, the next in the program. The expected signature names
  // the second, with the file's directory left out, so the place in the program tells faults
  // apart.
  const std::string asan =
      "=================================================================\n"
      "==123==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602 at pc 0x55\n"
      "    #0 0x55 in std::vector<int>::operator[](unsigned long) /usr/include/c++/12/bits/stl_vector.h:1123\n"
      "    #1 0x56 in zolk::show_route_stops(std::string const&) /work/x/planner/bus_info.cpp:88:7\n"
      "SUMMARY: AddressSanitizer: heap-buffer-overflow /work/x/planner/bus_info.cpp:88:7\n";
  // change edits the facts of a good run. kinds lists all expected findings in order; signature is
  // checked for the first one only.
  struct Case {
    std::string name;
    std::function<void(RunFacts&)> change;
    std::vector<std::string> kinds;
    std::string signature;  // of the first finding
  } cases[] = {
      {"a good run", [](RunFacts&) {}, {}, ""},
      {"a listed failure", [](RunFacts& f) { f.status = 1; }, {}, ""},
      {"an unlisted status", [](RunFacts& f) { f.status = 4; }, {"unlisted-status"}, "status 4"},
      {"the sanitizer's status alone", [](RunFacts& f) { f.status = 86; }, {"sanitizer"},
       "status # without a report"},
      {"an address report", [&](RunFacts& f) { f.status = 86; f.err = asan; }, {"sanitizer"},
       "AddressSanitizer: heap-buffer-overflow in zolk::show_route_stops(std::string const&) bus_info.cpp:88:7"},
      {"a report under a listed status", [&](RunFacts& f) { f.err = asan; }, {"sanitizer"},
       "AddressSanitizer: heap-buffer-overflow in zolk::show_route_stops(std::string const&) bus_info.cpp:88:7"},
      {"undefined behaviour",
       [](RunFacts& f) {
         // The signature has "#" for each number, so the same overflow with other values gets the
         // same key.
         f.status = 86;
         f.err = "/work/x/common/records.cpp:40:12: runtime error: signed integer overflow: 32767 + 1\n";
       },
       {"sanitizer"}, "records.cpp:#:#: runtime error: signed integer overflow: # + #"},
      {"a leak",
       [](RunFacts& f) {
         // The frame of operator new is passed over and the caller, main, is named; nearly all
         // leaks would share the allocator's frame.
         f.status = 86;
         f.err = "==9==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 24 byte(s)\n"
                 "    #0 0x1 in operator new(unsigned long)\n    #1 0x2 in main /w/setup/main.cpp:12:3\n";
       },
       {"sanitizer"}, "LeakSanitizer: memory leak in main main.cpp:12:3"},
      {"a crash", [](RunFacts& f) { f.signal = 11; f.status = 139; }, {"crash"}, "signal 11 (Segmentation fault)"},
      {"a hang", [](RunFacts& f) { f.timed_out = true; f.status = 137; }, {"hang"},
       "still running after the time limit"},
      {"the exit keys ignored",
       [](RunFacts& f) {
         // Status 3 is added to the listed ones so that only the message can cause the finding.
         // The row after this one has the same status without the message and must give none.
         f.status = 3;
         f.listed_statuses.insert(3);
         f.err = "planner: the key script ran out while the program waited for input\n";
       },
       {"keys-ignored"}, "the exit keys did not end it"},
      {"status 3 for another reason", [](RunFacts& f) { f.status = 3; f.listed_statuses.insert(3); }, {}, ""},
      {"data the check rejects",
       [](RunFacts& f) {
         // Record and values become "#", and the closing count of problems is no finding of its
         // own.
         f.data_check = CheckResult{1, "ralph.drv record 12 route_link: 3, expected 2\n/d: 1 problem\n"};
       },
       {"data-rejected"}, "ralph.drv record # route_link: #, expected #"},
      {"a typed value in data no edit reached",
       [](RunFacts& f) { f.data_check = CheckResult{1, "alice.drv record 2 headway: 0 is not 1..100\n/d: 1 problem\n"}; },
       {"data-rejected"}, "alice.drv record # headway: # is not #..#"},
      {"a typed value in data an edit reached",
       [](RunFacts& f) {
         // This flag makes the difference: a value a maintainer could have typed is a refused
         // entry once an edit reached the data, but rejected data, a fault, when none did.
         f.edits_reached_data = true;
         f.data_check = CheckResult{
             1, "charlie.drv record 4 stop_name: \"elm\" is neither a subway station nor a stop of ralph.drv\n"};
       },
       {"entries-refused"}, "charlie.drv record # stop_name: \"*\" is neither a subway station nor a stop of ralph.drv"},
      {"typed values and a fault of the copies",
       [](RunFacts& f) {
         // The first two problems come from typed values, the third does not. They form two
         // findings, and the fault comes first although it stands last in the text.
         f.copies_check = CheckResult{1,
                                      "ralph.out record 66 end_mark: route \"-1\" has no start, no record marked s\n"
                                      "norton.out record 3 city: 0 without an area\n"
                                      "ralph.out record 7 stop name: \"a\" sorts before \"b\" of record 6\n"
                                      "/d: 3 problems\n"};
       },
       {"copies-rejected", "entries-refused"}, "ralph.out record # stop name: \"*\" sorts before \"*\" of record #"},
      {"files missing before the run and after it",
       [](RunFacts& f) {
         // Files gone before the run are not its doing, so neither line counts. The two lists are
         // in different orders to show that order does not matter.
         f.absent_before = {"ralph.drv", "cramdon.drv"};
         f.data_check = CheckResult{1, "cramdon.drv: missing\nralph.drv: missing\n/d: 2 problems\n"};
       },
       {}, ""},
      {"a file missing after the run only",
       [](RunFacts& f) {
         // Here cramdon.drv was there at the start, so its loss is reported, while the line about
         // ralph.drv is still left out.
         f.absent_before = {"ralph.drv"};
         f.data_check = CheckResult{1, "cramdon.drv: missing\nralph.drv: missing\n/d: 2 problems\n"};
       },
       {"data-rejected"}, "cramdon.drv: missing"},
      {"the directory in a problem",
       [](RunFacts& f) {
         // The directory becomes DIR in the signature. Each worker has its own, and one fault
         // would otherwise get a key per worker.
         f.data_check = CheckResult{1, "install.journal: cut short; zolkdata install /tmp/run-3/data finishes it\n"};
       },
       {"data-rejected"}, "install.journal: cut short; zolkdata install DIR finishes it"},
      {"a failed check that names nothing", [](RunFacts& f) { f.copies_check = CheckResult{1, "/d: 1 problem\n"}; },
       {"copies-rejected"}, "status # without a problem named"},
      {"copies the check rejects",
       [](RunFacts& f) {
         // A check that ended with 0 gives no finding, whatever it printed; only the copies are
         // reported.
         f.data_check = CheckResult{0, ".: no problems\n"};
         f.copies_check = CheckResult{1, "out.manifest: ralph.out has another checksum\n"};
       },
       {"copies-rejected"}, "out.manifest: ralph.out has another checksum"},
      {"temporaries left", [](RunFacts& f) { f.temporaries_left = {"ralph.out.zolktmp-a1B2c3"}; },
       {"temporaries-left"}, "ralph.out"},
      {"the data changed", [](RunFacts& f) { f.changed_files = {"charlie.drv", "new.txt"}; }, {"data-changed"},
       "charlie.drv new.txt"},
      {"a crash and rejected data",
       [](RunFacts& f) {
         // A crash does not hide the rejected data: both are reported, the crash first.
         f.signal = 6;
         f.status = 134;
         f.data_check = CheckResult{1, "cramdon.drv: 3 bytes past the last whole record\n"};
       },
       {"crash", "data-rejected"}, "signal 6 (Aborted)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so no change carries over to the next.
    RunFacts facts = good_run(Program::dbmanager);
    c.change(facts);
    std::vector<Finding> findings = judge(facts);
    EXPECT_EQ(kinds_of(findings), c.kinds);
    if (!findings.empty()) {
      EXPECT_EQ(findings.front().signature, c.signature);
    }
  }
}

// Pairs of similar problems in the checks' own words. True means a maintainer's entry can cause
// it, as a headway of 0; false means a fault in the files, as records out of order or a wrong
// checksum. A reworded check message needs its row changed here.
TEST(MonkeyVerdict, TellsTypedValuesFromFaults) {
  struct Case {
    std::string problem;
    bool entered;
  } cases[] = {
      {"ralph.out record 66 end_mark: route \"-1\" has no start, no record marked s", true},
      {"ralph.out record 1 end_mark: route \"116\" has no far end, no record marked e", true},
      {"ralph.out record 1 end_mark: \"x\" is none of s, e, m", false},
      {"ralph.out record 5 route: \"A B\" holds a blank or a control character", true},
      {"ralph.out record 5 route: \"XXX\" marks a deleted record and never belongs in a file", false},
      {"norton.out record 9 city: 0 without an area", true},
      {"norton.out record 9 area: 7 is no area (1..4, or 0 when never set)", true},
      {"norton.out: 700 records, but ralph.out has 701", false},
      {"alice.out record 3 last_bus: 0 is no time (1..1260)", true},
      {"alice.out record 3 last_saturday_bus: 2000 is no time (1..1260, or 0)", true},
      {"alice.out record 3 headway: 0 is not 1..100", true},
      {"alice.out record 3 route: \"47\" sorts before \"5\" of record 2", false},
      {"charlie.drv record 4 stop_name: \"elm\" is neither a subway station nor a stop of ralph.out", true},
      {"charlie.drv record 4 name: \"elm\" is a stop name of ralph.out", false},
      {"scullay.drv record 2 record_number: 5 is a deleted point", false},
      {"out.manifest: ralph.out has another checksum", false},
      {"cramdon.drv: missing", false},
  };
  for (const Case& c : cases) EXPECT_EQ(names_entered_value(c.problem), c.entered) << c.problem;
}

std::string page_of(const std::string& row) {
  std::string page;
  for (int line = 1; line <= 66; ++line) page += (line == 7 ? row : "") + "\r\n";
  return page;
}

TEST(MonkeyVerdict, PrintedPagesAreWhole) {
  // 12 blanks and 53 letters make 65 characters, the longest line that passes; the case with one
  // more letter fails at 66.
  std::string row = "            " + std::string(53, 'x');
  struct Case {
    std::string name;
    std::string printed;
    std::string problem;
  } cases[] = {
      {"nothing printed", "", ""},
      {"one page", page_of(row), ""},
      {"two pages", page_of(row) + page_of("   harvard"), ""},
      {"a page cut short", page_of(row).substr(0, 12), "6 lines, not whole pages of 66"},
      {"a page and a line", page_of(row) + "\r\n", "67 lines, not whole pages of 66"},
      {"no line end at the end", page_of(row) + "x", "the last line has no CR LF"},
      {"a line too long", page_of(row + "y"), "line 7 has 66 characters"},
      {"a frame glyph", page_of("\xCD"), "line 7 holds character code 205"},
      {"a bare line feed", page_of("a\nb"), "line 7 holds character code 10"},
  };
  for (const Case& c : cases) EXPECT_EQ(print_problem(c.printed), c.problem) << c.name;
  RunFacts facts = good_run(Program::planner);
  // Without its first character the page starts with a bare line feed, which must reach judge's
  // findings as a torn print.
  facts.printed = page_of(row).substr(1);
  EXPECT_EQ(kinds_of(judge(facts)), std::vector<std::string>{"print-torn"});
}

// Record number and values differ, but both become "#", so the two runs count as one fault. The
// program is part of the key, so the same problem under another program is a separate one.
TEST(MonkeyVerdict, TheSameFaultHasOneKey) {
  RunFacts one = good_run(Program::dbmanager);
  one.data_check = CheckResult{1, "ralph.drv record 12 route_link: 3, expected 2\n"};
  RunFacts other = one;
  other.data_check = CheckResult{1, "ralph.drv record 140 route_link: 9, expected 7\n"};
  EXPECT_EQ(finding_key(Program::dbmanager, judge(one).front()), finding_key(Program::dbmanager, judge(other).front()));
  EXPECT_NE(finding_key(Program::dbmanager, judge(one).front()), finding_key(Program::planner, judge(one).front()));
}

// The data is checked after a dbmanager session that ended by itself, also with status 1 or 3, but
// not after a sanitizer report, a signal or a time-out. The copies need status 0 and a manifest as
// well. Planner and setup sessions want neither check.
TEST(MonkeyVerdict, ChecksFollowTheSessionsThatWantThem) {
  struct Case {
    Program program;
    int status;
    int signal;
    bool timed_out;
    bool manifest;
    bool data;
    bool copies;
  } cases[] = {
      {Program::dbmanager, 0, 0, false, true, true, true},
      {Program::dbmanager, 0, 0, false, false, true, false},
      {Program::dbmanager, 1, 0, false, true, true, false},
      {Program::dbmanager, 3, 0, false, true, true, false},
      {Program::dbmanager, 86, 0, false, true, false, false},
      {Program::dbmanager, 134, 6, false, true, false, false},
      {Program::dbmanager, 137, 0, true, true, false, false},
      {Program::planner, 0, 0, false, true, false, false},
      {Program::setup, 0, 0, false, true, false, false},
  };
  for (const Case& c : cases) {
    RunFacts facts = good_run(c.program);
    facts.status = c.status;
    facts.signal = c.signal;
    facts.timed_out = c.timed_out;
    SCOPED_TRACE(std::string(program_name(c.program)) + " status " + std::to_string(c.status));
    EXPECT_EQ(wants_data_check(facts), c.data);
    EXPECT_EQ(wants_copies_check(facts, c.manifest), c.copies);
  }
}

}  // namespace
}  // namespace zolk::monkey
