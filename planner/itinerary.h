// The itinerary of a planning pass as plain-English instructions: a heading
// with the two names, up to four bus or commuter rail legs, and the subway
// ride or rides between them, separated by lines of dots, in a yellow frame.
#pragma once

namespace zolk {

void show_itinerary();

}  // namespace zolk
