// The return values of scaleform method calls, and the selection a scenario puts under the cursor.
#include "movie_returns.h"

namespace sim {

MovieReturns& movieReturns() {
    static MovieReturns returns;
    return returns;
}

void resetMovieReturns() { movieReturns() = MovieReturns{}; }

void setCurrentSelection(int movie, int code) { movieReturns().currentSelection[movie] = code; }

const MovieReturnValue* lastMovieReturn() {
    const auto& values = movieReturns().values;
    return values.empty() ? nullptr : &values.rbegin()->second;
}

}  // namespace sim
