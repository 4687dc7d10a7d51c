// The scaleform movies the world holds, found by handle or name, and the method calls made on them.
#include "movies.h"

#include "script_host/host.h"
#include "world.h"

namespace sim {

Movie* findMovie(int handle) {
    auto it = world().movies.find(handle);
    return it == world().movies.end() ? nullptr : &it->second;
}

int movieNamed(const std::string& name) {
    int found = 0;
    for (const auto& [handle, movie] : world().movies) {
        if (movie.name == name) found = handle;
    }
    return found;
}

bool movieLoaded(int handle) {
    const Movie* movie = findMovie(handle);
    return movie && !movie->released && currentFrame() >= movie->loadedFrame;
}

const std::vector<MovieMethodCall>& movieCalls(int handle) { return world().movieCalls.byMovie[handle]; }

std::vector<const MovieMethodCall*> movieCallsOf(int handle, const std::string& method) {
    std::vector<const MovieMethodCall*> out;
    for (const MovieMethodCall& call : movieCalls(handle)) {
        if (call.method == method) out.push_back(&call);
    }
    return out;
}

}  // namespace sim
