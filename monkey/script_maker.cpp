/*
 * Turns a seed into a repeatable random run: the keys typed into one of three programs, and the
 * data set, damage, configuration, printer, date and arguments around them. One Dice is passed by
 * reference through the helpers, so the order of draws is part of the result, and a draw added or
 * moved changes what follows. The planner, dbmanager and setup walkers append to one Keys object
 * screen by screen, without feedback from the program, and make_keys closes the script with keys
 * that leave. plan_run draws the surroundings, then hands make_keys a derived seed.
 */
#include "monkey/script_maker.h"

#include <cstdio>
#include <random>
#include <sstream>

#include "monkey/key_items.h"

namespace zolk::monkey {

namespace {

// The same numbers from the same seed on every standard library: the
// engine is fully specified, the library's distributions are not.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  int between(int low, int high) {  // both included
    // The remainder by the width of the range, added to low: an engine value of 250 makes
    // between(1, 100) give 1 + 50 = 51. The width is computed as an int and must be at least 1, so
    // low may not exceed high; between(0, 1 << 30) is the widest range used here.
    return low + static_cast<int>(engine_() % static_cast<std::uint64_t>(high - low + 1));
  }
  // Uses up one number even for 0, which never succeeds, and 100, which always does.
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    // The list must not be empty, or the range would have no width. The result is a reference into
    // the list and lives no longer than it does.
    return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))];
  }
  // An index by weight.
  std::size_t weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    // Rolls within the sum and takes the weights off in turn until nothing is left. With {30, 40,
    // 8, ...} a roll of 50 leaves 20 after the first and -20 after the second, so index 1 is
    // returned. A weight of 0 is never chosen; the sum must be at least 1.
    int roll = between(1, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      roll -= weights[i];
      if (roll <= 0) return i;
    }
    // Not reached with weights of 0 or more, because the roll never exceeds their sum.
    return weights.size() - 1;
  }

 private:
  // The whole state of the dice. A copied Dice would repeat the same numbers, which is why the
  // helpers take it by reference.
  std::mt19937_64 engine_;
};

// Each step can be undone, so two different inputs never give the same output, while neighbouring
// inputs come out far apart. The sums and products are meant to wrap at 64 bits.
std::uint64_t mix(std::uint64_t x) {  // splitmix64
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// {Bksp} stands here twice, so two slips in ten are a backspace.
const std::vector<std::string> edit_keys = {"{Left}",  "{Right}", "{Home}",      "{End}",        "{Bksp}",
                                            "{Del}",   "{Ins}",   "{Ctrl-Left}", "{Ctrl-Right}", "{Bksp}"};
// Every key a script can name but the two that end the programs, which the
// monkey types on purpose only.
const std::vector<std::string> any_keys = {
    "{Enter}", "{Esc}",   "{Bksp}", "{Tab}",       "{Up}",         "{Down}",  "{Left}",  "{Right}",
    "{Home}",  "{End}",   "{PgUp}", "{PgDn}",      "{Ins}",        "{Del}",   "{Ctrl-Left}", "{Ctrl-Right}",
    "{F1}",    "{F2}",    "{F3}",   "{F4}",        "{F5}",         "{F7}",    "{F8}",    "{F9}",
    "{F10}",   "{Alt-M}", "{Alt-P}", "{Alt-A}",    "{Alt-Q}",      "{Click}", "{RightClick}", "{MouseUp}",
    "{MouseDown}", "y",   "n",      "1",           "9",            " ",       "{{",      "q"};
const std::vector<std::string> filler_words = {"street", "square", "park", "hall", "center", "avenue",
                                               "road",   "hill",   "north", "bay",  "museum", "x"};

// Gathers the script through chained calls. It draws from the caller's Dice, so its own choices
// and the caller's come from one sequence.
class Keys {
 public:
  explicit Keys(Dice& dice) : dice_(dice) {}
  // The item is appended as it stands and may hold several keys, such as "{Alt-M}{Up}{Enter}".
  // Plain words belong in text(), which passes them through typed() first.
  Keys& key(std::string_view item) {
    script_ += item;
    return *this;
  }
  Keys& text(std::string_view words) {
    script_ += typed(words);
    return *this;
  }
  // A count of 0 appends nothing; pick_item relies on this for the first item.
  Keys& times(std::string_view item, int count) {
    for (int i = 0; i < count; ++i) script_ += item;
    return *this;
  }
  // The screen as the program waits now, most of the time.
  Keys& look() {
    if (dice_.chance(85)) script_ += "{Screen}";
    return *this;
  }
  // Slips while a field is edited: moves, deletions, insert mode.
  Keys& slips(int percent) {
    while (dice_.chance(percent)) script_ += dice_.pick(edit_keys);
    return *this;
  }
  Keys& any(int count) {
    for (int i = 0; i < count; ++i) script_ += dice_.pick(any_keys);
    return *this;
  }
  // Moves the script out, so this has to be the last call on the object.
  std::string take() { return std::move(script_); }

 private:
  // Not owned: the Dice must outlive this object.
  Dice& dice_;
  std::string script_;
};

// A name as someone might type it: as it stands, in capitals, with "the ",
// an apostrophe, a typo, blanks around, cut short or far too long.
std::string vary(Dice& dice, std::string name) {
  // The cases below draw positions from the length of the name, and an empty one would leave them
  // no range to draw from.
  if (name.empty()) return name;
  // Cases 0 to 7 change the name; the other 7 of the 15 outcomes leave it as it stands.
  switch (dice.between(0, 14)) {
    case 0:
      // One toss for each lower-case letter, so capitals and small letters end up mixed. 32 is the
      // ASCII distance, from 'a' (97) to 'A' (65).
      for (char& c : name)
        if (c >= 'a' && c <= 'z' && dice.chance(50)) c = static_cast<char>(c - 32);
      break;
    case 1: name = "the " + name; break;
    // The apostrophe goes after the first character at the earliest and may land at the very end.
    case 2: name.insert(static_cast<std::size_t>(dice.between(1, static_cast<int>(name.size()))), "'"); break;
    // A name of one character becomes empty here.
    case 3: name.erase(static_cast<std::size_t>(dice.between(0, static_cast<int>(name.size()) - 1)), 1); break;
    case 4: {
      // The new letter can be the one already there, which leaves the name unchanged.
      std::size_t at = static_cast<std::size_t>(dice.between(0, static_cast<int>(name.size()) - 1));
      name[at] = static_cast<char>('a' + dice.between(0, 25));
      break;
    }
    case 5: name = "  " + name + "   "; break;
    // At least one character stays, and the full length can be drawn too.
    case 6: name = name.substr(0, static_cast<std::size_t>(dice.between(1, static_cast<int>(name.size())))); break;
    // The name comes twice with two words between, as in "park hill bay park".
    case 7: name += " " + dice.pick(filler_words) + " " + dice.pick(filler_words) + " " + name; break;
    default: break;
  }
  return name;
}

// Half the answers lie within low to high. The others are empty, zero, above the range, not a
// number or negative: for 1 to 4, case 2 gives 5 to 304.
std::string number_text(Dice& dice, int low, int high) {
  switch (dice.between(0, 9)) {
    case 0: return "";
    case 1: return "0";
    case 2: return std::to_string(high + dice.between(1, 300));
    case 3: return "x" + std::to_string(dice.between(0, 9));
    case 4: return "-" + std::to_string(dice.between(1, 9));
    default: return std::to_string(dice.between(low, high));
  }
}

std::string fresh_name(Dice& dice) {
  std::string name = dice.pick(filler_words);
  // The draw stands in the loop's start so that it is made once; in the condition it would be made
  // again on each pass. The other loops with a random count are built the same way.
  for (int i = dice.between(0, 2); i > 0; --i) name += " " + dice.pick(filler_words);
  static const std::vector<std::string> endings = {"", "", "", " st", " ave", " station", ".", " sq"};
  return name + dice.pick(endings);
}

std::string some_place(Dice& dice, const Vocabulary& words) {
  int roll = dice.between(1, 100);
  // The limits add up: 75 in a hundred are known places, 7 "here", 6 empty and 12 made up. Without
  // places a roll of 40 falls through to the next test and gives "here".
  if (roll <= 75 && !words.places.empty()) return vary(dice, dice.pick(words.places));
  if (roll <= 82) return "here";
  if (roll <= 88) return "";
  return fresh_name(dice);
}

std::string some_route(Dice& dice, const Vocabulary& words) {
  int roll = dice.between(1, 100);
  // Without routes the rolls up to 60 fall through to "qv", which then takes 66 in a hundred
  // instead of 6.
  if (roll <= 60 && !words.routes.empty()) {
    // A copy, since the letters may be changed below and the vocabulary must stay as it is.
    std::string route = dice.pick(words.routes);
    if (dice.chance(30))
      for (char& c : route)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return route;
  }
  if (roll <= 66) return "qv";
  if (roll <= 72) return "354";
  if (roll <= 78) return "";
  if (roll <= 86) return "c" + std::to_string(dice.between(0, 19));
  return std::to_string(dice.between(0, 999));
}

// A field answer: mostly typed over what is offered, now and then kept, or
// emptied first with Esc.
void answer(Keys& keys, Dice& dice, const std::string& text, int slip_percent = 15) {
  // The text was drawn by the caller before this point, as arguments are evaluated before the body
  // runs. No {Enter} is sent here; the callers add it.
  if (dice.chance(8)) keys.key("{Esc}");
  // Slips after the text are half as likely, in whole numbers: 15 gives 7, and 5 gives 2.
  keys.slips(slip_percent).text(text).slips(slip_percent / 2);
}

// The planner ------------------------------------------------------------

void list_moves(Keys& keys, Dice& dice) {
  // pick gives each entry the same chance, so a repeated entry is a heavier one: {PgDn} and {Down}
  // come up twice as often as the rest.
  static const std::vector<std::string> moves = {"{PgDn}", "{PgDn}",      "{PgUp}",    "{Down}", "{Down}",
                                                 "{Up}",   "{MouseDown}", "{MouseUp}", "{Enter}"};
  for (int i = dice.between(0, 6); i > 0; --i) keys.key(dice.pick(moves));
  keys.look();
  if (dice.chance(60))
    keys.times("{Down}", dice.between(2, 9)).key(dice.chance(85) ? "{Enter}" : "{Click}");
  else
    keys.times("{Esc}", dice.between(1, 4));
}

// Items count from 1, and the cursor is taken to start on the first.
void pick_item(Keys& keys, Dice& dice, int item, int count) {
  // Going up counts on a wrap from the first item to the last: item 9 of 11 takes 3 times {Up}
  // (11, 10, 9) or 8 times {Down}. For item 1 the way up would be a full circle, so it is left
  // out.
  if (dice.chance(25) && item > 1)
    keys.times("{Up}", count - item + 1);
  else
    keys.times(dice.chance(10) ? "{MouseDown}" : "{Down}", item - 1);
  keys.key(dice.chance(90) ? "{Enter}" : "{Click}");
}

void planner_menu(Keys& keys, Dice& dice, const Vocabulary& words) {
  keys.key(dice.chance(80) ? "{Alt-M}" : "{Click}");
  keys.look();
  // The order is that of the menu: the letter at index i belongs to item i + 1, and pick_item
  // moves by the same number.
  static const std::string letters = "MGROBCPSTA";
  int item = dice.between(1, 11);
  // The second draw also keeps the index within the ten letters. Quit still counts among the 11
  // rows given to pick_item, because one {Up} from the top lands on it.
  if (item == 11) item = dice.between(1, 10);  // Quit only at the end
  char letter = letters[static_cast<std::size_t>(item - 1)];
  if (dice.chance(75))
    keys.key(std::string(1, dice.chance(30) ? static_cast<char>(letter + 32) : letter));
  else
    pick_item(keys, dice, item, 11);
  keys.look();
  switch (letter) {
    case 'M': {
      int choice = dice.between(1, 7);
      pick_item(keys, dice, choice, 7);
      keys.look();
      // Choices 1 to 4 get a second pick among eight and then a list, 5 and 6 a list at once, and
      // 7 nothing more.
      if (choice <= 4) {
        pick_item(keys, dice, dice.between(1, 8), 8);
        keys.look();
      }
      if (choice <= 6) list_moves(keys, dice);
      break;
    }
    case 'O':
      for (int i = dice.between(1, 3); i > 0; --i) {
        int option = dice.between(1, 5);
        pick_item(keys, dice, option, 5);
        // Only option 4 takes typed text. The {Enter} follows even when nothing was typed, so the
        // field is sometimes entered untouched.
        if (option == 4) {
          keys.look();
          if (dice.chance(70)) answer(keys, dice, dice.chance(20) ? "s" : some_route(dice, words));
          keys.key("{Enter}");
        }
        keys.look();
      }
      keys.times("{Esc}", dice.between(1, 2));
      break;
    case 'B':
    case 'C':
      // For C, seven typed answers in ten are c1 to c18 with a small or capital letter. For B the
      // test stops at the letter, without a draw, and the answer comes from some_route.
      if (dice.chance(80)) answer(keys, dice, letter == 'C' && dice.chance(70)
                                                  ? (dice.chance(50) ? "c" : "C") + std::to_string(dice.between(1, 18))
                                                  : some_route(dice, words));
      keys.key("{Enter}").look();
      for (int i = dice.between(0, 3); i > 0; --i) keys.key(dice.chance(80) ? "{Enter}" : "{Click}").look();
      break;
    case 'P':
      answer(keys, dice, some_place(dice, words));
      keys.key("{Enter}").look();
      if (dice.chance(50)) keys.key(dice.chance(50) ? "{Esc}" : "{Enter}");
      break;
    case 'S':
      pick_item(keys, dice, dice.between(1, 8), 8);
      keys.look();
      list_moves(keys, dice);
      break;
    default:  // Go, Reverse, Telephone, About: done with the letter
      break;
  }
  if (dice.chance(20)) keys.key("{Esc}");
}

void planner_trip(Keys& keys, Dice& dice, const Vocabulary& words) {
  // Two fields are answered one after the other, each closed by its own {Enter}, whether it was
  // typed over or kept.
  for (int line = 0; line < 2; ++line) {
    if (dice.chance(15)) {
      keys.key("{Enter}");  // keep what stands there
    } else {
      answer(keys, dice, some_place(dice, words));
      if (dice.chance(5)) keys.key(dice.chance(50) ? "{Up}" : "{Down}");
      keys.key("{Enter}");
    }
  }
  // Keys typed while the search works.
  if (dice.chance(15)) {
    static const std::vector<std::string> early = {"{F10}", "{F2}", "{Esc}", "a", "{Enter}", "{Alt-M}"};
    keys.key("{Typeahead}").key(dice.pick(early));
  }
  keys.look();
}

void planner_keys(Keys& keys, Dice& dice, const Vocabulary& words) {
  for (int move = dice.between(1, 12); move > 0; --move) {
    // The position of a weight is the case it selects, and the last one falls to default. These
    // weights sum to 100 and so read as percents.
    switch (dice.weighted({30, 40, 8, 5, 6, 5, 6})) {
      case 0: planner_trip(keys, dice, words); break;
      case 1: planner_menu(keys, dice, words); break;
      case 2:  // the place screen straight from the request line
        answer(keys, dice, some_place(dice, words));
        keys.key("{F2}").look();
        if (dice.chance(50)) keys.key(dice.chance(50) ? "{Esc}" : "{Enter}");
        break;
      case 3: keys.key("{Alt-P}").look(); break;
      // slips(80) goes on four times in five, about four keys on average. A percent of 100 would
      // never leave its loop.
      case 4: keys.slips(80).key(dice.chance(50) ? "{Up}" : "{Down}").look(); break;
      case 5: {
        static const std::vector<std::string> mouse = {"{MouseUp}", "{MouseDown}", "{RightClick}", "{Click}"};
        for (int i = dice.between(1, 4); i > 0; --i) keys.key(dice.pick(mouse));
        keys.look();
        break;
      }
      default: keys.any(dice.between(1, 6)).look(); break;
    }
  }
  // Half the scripts leave by {Alt-X}, after up to four {Esc}; the menu and {F6} take a quarter
  // each.
  switch (dice.between(0, 3)) {
    case 0: keys.key("{Alt-M}{Up}{Enter}"); break;  // Quit
    case 1: keys.key("{F6}"); break;
    default: keys.times("{Esc}", dice.between(0, 4)).key("{Alt-X}"); break;
  }
}

// dbmanager ----------------------------------------------------------------

std::string stop_name(Dice& dice, const Vocabulary& words) {
  // Each limit includes the ones before it, and an empty list passes its share on: without stops a
  // roll of 20 takes a place instead. With no lists at all, every roll up to 65 gives an empty
  // name.
  int roll = dice.between(1, 100);
  if (roll <= 30 && !words.stops.empty()) return vary(dice, dice.pick(words.stops));
  if (roll <= 55 && !words.places.empty()) return vary(dice, dice.pick(words.places));
  if (roll <= 60 && !words.points.empty()) return dice.pick(words.points);
  if (roll <= 65) return "";
  // One unbroken word of 31 to 45 letters.
  if (roll <= 70) return std::string(static_cast<std::size_t>(dice.between(31, 45)), 'w');
  return fresh_name(dice);
}

void area_and_city(Keys& keys, Dice& dice) {
  // Counting down puts the deliberate 9 in the first of two rounds, so the last round always draws
  // its city from number_text.
  for (int round = dice.chance(10) ? 2 : 1; round > 0; --round) {
    keys.look();
    answer(keys, dice, number_text(dice, 1, 4), 5);
    keys.key("{Enter}").look();
    answer(keys, dice, round == 2 ? "9" : number_text(dice, 1, 8), 5);  // one past the cities redoes the area
    keys.key("{Enter}");
  }
}

// A stop's questions after its index: name, end mark, place, area and city.
// An edit keeps what is offered now and then.
void stop_questions(Keys& keys, Dice& dice, const Vocabulary& words, bool editing) {
  static const std::vector<std::string> end_keys = {"s", "m", "e", "S", "E", "M", "x", "{Enter}", "{Esc}"};
  if (!editing || dice.chance(50)) answer(keys, dice, stop_name(dice, words));
  // The end mark is a single key with no {Enter} after it, unlike the typed fields around it.
  keys.key("{Enter}").look().key(dice.pick(end_keys)).look();
  if (!editing || dice.chance(60)) answer(keys, dice, number_text(dice, 1, 99), 5);
  keys.key("{Enter}");
  area_and_city(keys, dice);
}

void route_operation(Keys& keys, Dice& dice, const Vocabulary& words) {
  switch (dice.weighted({35, 20, 15, 12, 18})) {
    case 0:  // add a stop
      keys.key(dice.chance(80) ? "A" : "a").look();
      stop_questions(keys, dice, words, false);
      break;
    case 1:  // edit a stop
      keys.key("E").look();
      answer(keys, dice, number_text(dice, 1, 30), 5);
      keys.key("{Enter}").look();
      stop_questions(keys, dice, words, true);
      break;
    case 2:  // delete a stop
      keys.key("D").look();
      answer(keys, dice, number_text(dice, 1, 30), 5);
      keys.key("{Enter}");
      break;
    case 3:  // shift places
      keys.key("N").look();
      answer(keys, dice, number_text(dice, 1, 30), 5);
      // pick returns a reference into the temporary list, which lives to the end of this
      // statement; key() has copied the text by then.
      keys.key("{Enter}").look().key(dice.pick(std::vector<std::string>{"I", "d", "D", "i", "x"})).look();
      answer(keys, dice, number_text(dice, 1, 20), 5);
      keys.key("{Enter}");
      break;
    default:  // pages of a long list, and stray keys
      keys.times("{Enter}", dice.between(1, 2)).any(dice.between(0, 2));
      break;
  }
  keys.look();
}

void dbmanager_keys(Keys& keys, Dice& dice, const Vocabulary& words) {
  static const std::vector<std::string> yes_no = {"Y", "y", "N", "n", "F", "x", "{Esc}", "{Enter}"};
  for (int move = dice.between(1, 8); move > 0; --move) {
    switch (dice.weighted({35, 20, 15, 10, 10, 5, 5})) {
      case 0:
        keys.key(dice.chance(85) ? "E" : "e").look();
        answer(keys, dice, some_route(dice, words));
        keys.key("{Enter}").look();
        // The operations all happen on the route just named, before "L" or {Esc} leaves it.
        for (int i = dice.between(1, 6); i > 0; --i) route_operation(keys, dice, words);
        keys.key(dice.chance(70) ? "L" : "{Esc}").look().key("{Enter}");
        break;
      case 1:
        keys.key("T").look();
        answer(keys, dice, some_route(dice, words));
        keys.key("{Enter}").look();
        for (int field = 0; field < 2; ++field) {
          answer(keys, dice, number_text(dice, 1, 1260), 5);
          keys.key("{Enter}").look();
        }
        keys.key(dice.pick(yes_no)).look();
        answer(keys, dice, number_text(dice, 1, 100), 5);
        keys.key("{Enter}").look().key(dice.pick(yes_no));
        break;
      case 2: {
        keys.key("P").look();
        // Also decides the second answer: after a name from the data it is left out half the time,
        // so that {Enter} takes what is offered; after any other name it is always typed.
        bool known = dice.chance(50) && !words.points.empty();
        answer(keys, dice, known ? dice.pick(words.points) : stop_name(dice, words));
        keys.key("{Enter}").look();
        if (dice.chance(30)) keys.key("{Enter}");  // a notice, or the offered stop
        if (!known || dice.chance(50)) answer(keys, dice, stop_name(dice, words));
        keys.key("{Enter}").look();
        std::string blurb;
        // Up to 40 words are drawn before it is known whether they are typed, so they use up draws
        // either way. With none, vary returns the empty text at once.
        for (int i = dice.between(0, 40); i > 0; --i) blurb += dice.pick(filler_words) + " ";
        if (dice.chance(60)) answer(keys, dice, vary(dice, blurb), 5);
        keys.key("{Enter}");
        break;
      }
      case 3:
        keys.key("D").look();
        // With points at hand, 60 in a hundred answers are a known point, 8 the fixed word (a
        // fifth of the other 40) and 32 a stop name.
        answer(keys, dice, dice.chance(60) && !words.points.empty() ? dice.pick(words.points)
                           : dice.chance(20)                       ? "delete123"
                                                                   : stop_name(dice, words));
        keys.key("{Enter}").look();
        if (dice.chance(40)) keys.key("{Enter}");
        break;
      case 4: {
        keys.key("V").look();
        static const std::vector<std::string> moves = {"{PgDn}", "{PgDn}", "{PgUp}",      "{Enter}",
                                                       "{Down}", "{Up}",   "{MouseDown}", "{Click}"};
        for (int i = dice.between(1, 10); i > 0; --i) keys.key(dice.pick(moves));
        keys.look().key(dice.chance(85) ? "{Esc}" : "{RightClick}");
        break;
      }
      case 5: keys.times(dice.chance(50) ? "{Down}" : "{Up}", dice.between(1, 7)).look(); break;
      default: keys.any(dice.between(1, 4)).look(); break;
    }
    keys.look();
  }
  // Six scripts in ten leave by "H"; the other four ways get one in ten each.
  switch (dice.between(0, 9)) {
    case 0: keys.key("{Esc}{Enter}"); break;
    case 1: keys.key("{Alt-X}"); break;
    case 2: keys.key("{F6}"); break;
    case 3: keys.times("{Down}", 5).key("{Enter}{Enter}"); break;
    default: keys.key("H{Enter}"); break;
  }
  keys.look().key("{Enter}");
}

// setup ---------------------------------------------------------------------

std::string one_key(Dice& dice, int other_percent) {
  // other_percent is the chance of a key that is no answer to a yes or no question. {Alt-X} among
  // them may end the program before the rest of the script is reached.
  static const std::vector<std::string> yes_no = {"Y", "y", "N", "n"};
  static const std::vector<std::string> others = {"{Up}", "{Down}", "{F1}", "{Enter}", "{Esc}", "x", "{Alt-X}"};
  return dice.chance(other_percent) ? dice.pick(others) : dice.pick(yes_no);
}

void setup_keys(Keys& keys, Dice& dice, const Vocabulary& words) {
  for (int round = dice.between(1, 3); round > 0; --round) {
    // In such a chain each call is finished before the arguments of the next are evaluated, so the
    // draws fall in the order they are read.
    keys.look().key(one_key(dice, 8)).look().key(one_key(dice, 8)).look();
    // Kept in a variable because a yes here brings up the place question, which needs its own
    // keys.
    std::string third = one_key(dice, 10);
    keys.key(third).look();
    if (third == "Y" || third == "y") {
      if (dice.chance(80)) {
        std::string place = dice.chance(70) && !words.places.empty() ? vary(dice, dice.pick(words.places))
                            : dice.chance(50)                        ? "   "
                                                                     : fresh_name(dice);
        // Typed without answer(), so no {Esc} comes first and the slips are as likely after the
        // text as before it.
        keys.slips(10).text(place).slips(10);
      }
      keys.key(dice.chance(80) ? "{Enter}" : "{Esc}").look();
    }
    keys.key(dice.chance(85) ? std::to_string(dice.between(1, 4)) : one_key(dice, 70)).look();
    // Only the last round leans towards yes: 75 in a hundred, plus 40 in a hundred of the
    // remaining 25, makes 85. Earlier rounds say yes 40 times in a hundred.
    keys.key(round == 1 && dice.chance(75) ? (dice.chance(50) ? "Y" : "y") : one_key(dice, 20));
  }
  keys.look().key(dice.chance(50) ? "{Alt-X}" : "{F6}");
}

}  // namespace

// The inner mix keeps seed and index apart: without it, seed 1 with index 2 and seed 2 with index
// 1 would both be mix(3). Within one seed, different indexes always give different results.
std::uint64_t run_seed(std::uint64_t seed, std::uint64_t index) { return mix(mix(seed) ^ index); }

Program program_of_run(std::uint64_t seed, std::uint64_t index, const std::vector<Program>& programs) {
  // setup has five questions; the other two have most of the screens.
  std::vector<int> weights;
  // With all three programs the weights sum to 105, so setup gets one run in seven. The list must
  // not be empty, and its order matters to the result.
  for (Program program : programs) weights.push_back(program == Program::setup ? 15 : 45);
  // The extra xor gives this choice other numbers than a Dice seeded with run_seed(seed, index)
  // itself.
  Dice dice(run_seed(seed, index) ^ 0x5EED);
  return programs[dice.weighted(weights)];
}

std::string make_keys(std::uint64_t seed, Program program, const Vocabulary& words) {
  // A Dice of its own makes the keys depend on seed, program and words alone, so they can be made
  // again without the rest of the plan.
  Dice dice(seed);
  Keys keys(dice);
  switch (program) {
    case Program::planner: planner_keys(keys, dice, words); break;
    case Program::dbmanager: dbmanager_keys(keys, dice, words); break;
    case Program::setup: setup_keys(keys, dice, words); break;
  }
  // Whatever screen the keys left: every question, list, notice and key wait
  // of the three programs ends the program on one of these.
  keys.key("{Screen}{Alt-X}{Enter}{Esc}{Alt-X}{Enter}{F6}{Enter}{Alt-X}");
  return keys.take();
}

RunPlan plan_run(std::uint64_t seed, Program program, const std::vector<DataChoice>& choices) {
  Dice dice(seed);
  RunPlan plan;
  plan.program = program;
  std::vector<int> weights;
  for (const DataChoice& choice : choices) weights.push_back(choice.weight);
  // The choices must not be empty, and their weights must sum to at least 1.
  const DataChoice& data = choices[dice.weighted(weights)];
  plan.data = data.name;
  // Stands in for a data set without words. Its lists are empty, so the helpers fall through to
  // fixed or made-up answers.
  static const Vocabulary no_words;
  const Vocabulary& words = data.words != nullptr ? *data.words : no_words;
  // Now and then the directory is not as it should be, so that the
  // screens meet files that are missing, cut short or garbled.
  static const std::vector<std::string> files = {
      "cramdon.drv", "ralph.drv",   "norton.drv", "alice.drv",    "charlie.drv", "scullay.drv",
      "kinko.drv",   "newyork.drv", "tdir.cfg",   "ralph.out",    "cramdon.out", "trixie.out",
      "zolk.lock",   "out.manifest", "install.journal"};
  // Index 0, 80 in a hundred, sets no damage. The others write a word, then a file and a number
  // where needed, such as "cut ralph.drv 5000"; session.cpp reads this back with parse_damage, so
  // both sides must agree on the form.
  switch (dice.weighted({80, 5, 3, 2, 5, 5})) {
    case 1: plan.damage = "config-dir"; break;
    case 2: plan.damage = "missing " + dice.pick(files); break;
    case 3: plan.damage = "dir " + dice.pick(files); break;
    case 4: plan.damage = "cut " + dice.pick(files) + " " + std::to_string(dice.between(0, 100000)); break;
    case 5: plan.damage = "bytes " + dice.pick(files) + " " + std::to_string(dice.between(1, 1 << 30)); break;
    default: break;
  }
  // Setup goes without a configuration 56 times in a hundred: 50, plus 12 in a hundred of the
  // other 50. The other programs do so 12 times in a hundred.
  if ((program == Program::setup && dice.chance(50)) || dice.chance(12)) {
    plan.config.reset();
  } else {
    // The elements of a braced list are evaluated from left to right, so the draws keep the order
    // of the lines.
    std::vector<std::string> lines = {dice.chance(70) ? "color" : "mono", dice.chance(70) ? "mouse" : "nomouse",
                                      dice.chance(50) || words.places.empty() ? "here" : dice.pick(words.places),
                                      std::to_string(dice.between(1, 4))};
    // Has to come before the shortening below, as the index may be any of the four lines.
    if (dice.chance(5)) lines[static_cast<std::size_t>(dice.between(0, 3))] = fresh_name(dice);
    if (dice.chance(3)) lines.resize(static_cast<std::size_t>(dice.between(1, 3)));
    plan.config = lines;
  }
  // Six entries of nine are "file". environment_of in session.cpp turns these words into the
  // printer setting.
  static const std::vector<std::string> printers = {"file", "file", "file", "file", "file",
                                                    "file", "full", "missing", "pipe"};
  plan.printer = dice.pick(printers);
  // Holidays, a Saturday, Sunday and Monday in a row, and a leap day.
  static const std::vector<std::string> dates = {"2026-12-25", "2026-07-04", "2027-01-01", "2026-11-26",
                                                 "2026-06-13", "2026-06-14", "2026-06-15", "2024-02-29"};
  if (dice.chance(50)) {
    plan.date = dice.pick(dates);
  } else {
    char date[16];
    // Days stop at 28 so that each month has them. The text takes 10 characters and its end mark,
    // which fits in 16.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", dice.between(1999, 2030), dice.between(1, 12),
                  dice.between(1, 28));
    plan.date = date;
  }
  plan.no_color = dice.chance(20);
  if (program != Program::setup && dice.chance(8))
    plan.arguments.push_back(dice.pick(std::vector<std::string>{"MONO", "mono", "/m"}));
  if (program == Program::planner && dice.chance(10)) {
    // A trip on the command line, printed without a key read.
    std::string trip = "from " + some_place(dice, words) + " to " + some_place(dice, words);
    if (dice.chance(20)) trip = dice.pick(std::vector<std::string>{"--help", "--version", "from to x", "from x to"});
    // Splitting at blanks makes each word an argument of its own and drops empty places: an empty
    // start gives "from", "to" and the rest.
    std::istringstream split(trip);
    for (std::string word; split >> word;) plan.arguments.push_back(word);
  }
  // The draw changes only the low 31 bits of the seed, which is enough to give the keys other
  // numbers than those that shaped the plan.
  plan.keys = make_keys(dice.between(0, 1 << 30) ^ seed, program, words);
  if (program == Program::dbmanager && dice.chance(50))
    plan.after = make_keys(dice.between(0, 1 << 30) ^ seed, Program::planner, words);
  return plan;
}

}  // namespace zolk::monkey
