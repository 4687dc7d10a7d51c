// The world's scaleform movies found by handle or name, whether one has loaded, and the method
// calls recorded on each (movie_calls.h).
#pragma once

#include <string>
#include <vector>

#include "movie_calls.h"

namespace sim {

struct Movie;

Movie* findMovie(int handle);
// The handle of the latest request of a movie by that name, or 0.
int movieNamed(const std::string& name);
bool movieLoaded(int handle);
// The recorded calls of a movie, all of them or those of one method, in order.
const std::vector<MovieMethodCall>& movieCalls(int handle);
std::vector<const MovieMethodCall*> movieCallsOf(int handle, const std::string& method);

}  // namespace sim
