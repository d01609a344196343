/*
 * Gathers what a command-line trip leaves behind and writes it to stdout as one JSON object.
 * describe_trip_ends fills the global answer with the typed words, the places found and any
 * suggestions, and has to run before the itinerary is shown so that its rides are kept. The trip
 * then runs on a backend that passes its work to a scripted one whose output is discarded. When
 * that backend finishes, trip_answer_json combines the global answer with the kept rides, the
 * command line's message and the rows still in screen memory.
 */
#include "planner/trip_answer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/name_suggestions.h"
#include "common/place_names.h"
#include "common/shown_rides.h"
#include "planner/json_text.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "platform/scripted_backend.h"
#include "platform/screen_memory.h"
#include "platform/screen_print.h"

namespace zolk {

TripAnswer trip_answer;

namespace {

// Suggestions are sought only for a name that is not recognised. The list of known names is shared
// by both ends and filled by the first that needs it, so a trip with two known ends never builds
// it.
void look_up_end(EndAnswer& end, const Text255& built, std::string_view here_place, std::vector<std::string>& known) {
  Name name = built.view();  // cut to a field's capacity, as the request line takes it
  clean_place_name(name, here_place);
  end.place = look_up_place(name);
  if (!end.place.known()) {
    if (known.empty()) known = known_place_names();
    end.suggestions = closest_names(name.view(), known);
  }
}

// The flag decides, not the text: an empty text that is present becomes an empty JSON string, not
// null.
std::string json_or_null(bool present, std::string_view bytes) { return present ? json_string(bytes) : "null"; }

std::string string_list(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i == 0 ? "" : ", ") + json_string(texts[i]);
  return out + "]";
}

std::string end_json(const EndAnswer& end) {
  const PlaceLookup& place = end.place;
  const bool known = place.known();
  // A point of interest is reported under its own name, with the stop or station that serves it in
  // "served_by". For a plain stop or station "found" holds that name and "served_by" is null.
  const bool point = known && !place.point.empty();
  const char* kind = !known ? nullptr : point ? "point of interest" : place.station ? "station" : "stop";
  return std::string("{\"typed\": ") + json_string(end.typed) +
         ", \"found\": " + json_or_null(known, point ? place.point.view() : place.name.view()) +
         ", \"kind\": " + (kind != nullptr ? json_string(kind) : "null") +
         ", \"served_by\": " + json_or_null(point, place.name.view()) +
         ", \"suggestions\": " + string_list(end.suggestions) + "}";
}

// The mode decides the members: a subway ride has "line" and "stops", any other has "route" and
// "toward". Both "line" and "route" come from the same field of the ride.
std::string ride_json(const ShownRide& ride) {
  std::string out = "{\"mode\": " + json_string(ride.mode);
  if (ride.mode == "subway") {
    out += ", \"line\": " + json_string(ride.route);
  } else {
    out += ", \"route\": " + json_string(ride.route);
  }
  out += ", \"board\": " + json_string(ride.board) + ", \"alight\": " + json_string(ride.alight);
  if (ride.mode == "subway") {
    out += ", \"stops\": " + std::to_string(ride.stops);
  } else {
    out += ", \"toward\": " + json_string(ride.toward);
  }
  return out + "}";
}

// Items one a line, indented under their member.
std::string block(const std::vector<std::string>& items) {
  if (items.empty()) return "[]";
  std::string out = "[\n";
  // A comma follows each item but the last, as JSON allows none before the closing bracket.
  for (std::size_t i = 0; i < items.size(); ++i) out += "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  return out + "  ]";
}

// The printed itinerary's rows, as a command-line trip prints them.
std::vector<std::string> itinerary_lines() {
  std::vector<std::string> lines;
  // Reads the screen as it stands at the call, so the itinerary must still be on it.
  const std::string printed = platform::print_used_rows(platform::screen_memory(), false);
  std::size_t start = 0;
  while (start < printed.size()) {
    std::size_t end = printed.find('\n', start);
    lines.push_back(json_string_of_utf8(printed.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

// Differs from the scripted backend it wraps only in finish. It owns the discard stream and closes
// it when destroyed.
class AnswerBackend : public platform::Backend {
 public:
  explicit AnswerBackend(std::FILE* discard) : discard_(discard), trip_(platform::KeyScript{}, options(discard)) {}
  ~AnswerBackend() override { std::fclose(discard_); }
  // A copy would close the same stream a second time.
  AnswerBackend(const AnswerBackend&) = delete;
  AnswerBackend& operator=(const AnswerBackend&) = delete;

  void poll_input() override { trip_.poll_input(); }
  void wait_for_input() override { trip_.wait_for_input(); }
  void delay(int milliseconds) override { trip_.delay(milliseconds); }
  void bell() override { trip_.bell(); }
  bool monochrome() const override { return trip_.monochrome(); }
  bool mouse_installed() override { return trip_.mouse_installed(); }

  void finish() override {
    trip_.finish();  // the screen, printed where nothing keeps it
    const std::string text = trip_answer_json();
    // Cleared so that an earlier error is not reported as the cause; if the failure sets none, EIO
    // stands in below.
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Output may sit in the buffer until now, so a full disk can show up here although fwrite took
    // every byte.
    if (std::fflush(stdout) != 0) written = false;
    if (!written)
      platform::end_program(1, std::string("cannot write the answer to standard output: ") +
                                   std::strerror(errno != 0 ? errno : EIO));
  }

 private:
  // Static and given the stream as an argument, because it runs while the members are still being
  // initialised.
  static platform::ScriptedBackend::Options options(std::FILE* discard) {
    platform::ScriptedBackend::Options o;
    o.monochrome = platform::no_colour_requested();
    o.command_line_trip = true;
    o.out = discard;
    return o;
  }
  std::FILE* discard_;
  platform::ScriptedBackend trip_;
};

}  // namespace

void describe_trip_ends(const CommandLine& request, std::string_view here_place) {
  // The typed words first: a lookup that cannot read the data ends the run.
  trip_answer.from.typed = request.typed_start;
  trip_answer.to.typed = request.typed_dest;
  std::vector<std::string> known;
  look_up_end(trip_answer.from, request.command_line_start, here_place, known);
  look_up_end(trip_answer.to, request.command_line_dest, here_place, known);
  // The "legs" of the answer are taken from the rides kept from here on.
  shown_rides.kept = true;
}

std::string trip_answer_json() {
  // A run-time error overrides a trip that was found: "itinerary" and "legs" are then empty, while
  // both ends and their suggestions are still reported.
  const bool found = command_line_trip_found && trip_answer.error.empty();
  std::vector<std::string> lines = found ? itinerary_lines() : std::vector<std::string>{};
  std::vector<std::string> legs;
  if (found)
    for (const ShownRide& ride : shown_rides.rides) legs.push_back(ride_json(ride));
  std::vector<std::string> suggestions = trip_answer.from.suggestions;
  // Merges the two lists in order without repeats: A, B for the start and B, C for the destination
  // give A, B, C.
  for (const std::string& name : trip_answer.to.suggestions)
    if (std::find(suggestions.begin(), suggestions.end(), name) == suggestions.end()) suggestions.push_back(name);

  // Each member is written in every case, with null or an empty list where there is nothing to
  // tell, so a script can count on finding it.
  std::string out = "{\n";
  out += "  \"from\": " + end_json(trip_answer.from) + ",\n";
  out += "  \"to\": " + end_json(trip_answer.to) + ",\n";
  out += std::string("  \"found\": ") + (found ? "true" : "false") + ",\n";
  out += "  \"itinerary\": " + block(lines) + ",\n";
  out += "  \"legs\": " + block(legs) + ",\n";
  out += "  \"message\": " + json_or_null(!command_line_message.empty(), command_line_message) + ",\n";
  out += "  \"suggestions\": " + string_list(suggestions) + ",\n";
  out += "  \"error\": " + json_or_null(!trip_answer.error.empty(), trip_answer.error) + "\n";
  return out + "}\n";
}

std::unique_ptr<platform::Backend> make_answer_backend() {
  std::FILE* discard = std::fopen("/dev/null", "w");
  // Past this check the backend owns the stream.
  if (discard == nullptr) return nullptr;
  return std::make_unique<AnswerBackend>(discard);
}

}  // namespace zolk
