// The final commit: the route-stop records sorted by stop name with their area
// entries, the route links rebuilt, and "ralph.out", "norton.out" and
// "cramdon.out" written in their final form.
#pragma once

namespace zolk {

void commit_route_files();

}  // namespace zolk
