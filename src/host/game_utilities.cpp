#include "host/game_utilities.h"

#include "host/invoke.h"
#include "host/script_hook.h"

namespace bm {

MovieHandle resetMovieHandle(MovieHandle) { return MovieHandle{}; }

void releaseMovie(MovieHandle& movie) { invoke(native::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED, &movie.handle); }

void releaseMovieIfLoaded(MovieHandle& movie) {
    if (movie.handle == -1) return;
    if (!invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, movie.handle)) return;
    if (movie.keep) return;
    releaseMovie(movie);
}

void drawMovieFullScreen(const MovieHandle& movie) {
    invoke(native::DRAW_SCALEFORM_MOVIE_FULLSCREEN, movie.handle, 255, 255, 255, 255, 0);
}

ContactPicture ensureContactPicture() {
    static const char* const kDictionary = "char_ljt";
    if (!invoke<bool>(native::HAS_STREAMED_TEXTURE_DICT_LOADED, kDictionary)) {
        invoke(native::REQUEST_STREAMED_TEXTURE_DICT, kDictionary, 0);
        while (!invoke<bool>(native::HAS_STREAMED_TEXTURE_DICT_LOADED, kDictionary)) shv::scriptWait(0);
    }
    return ContactPicture{kDictionary};
}

Colour makeColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha) {
    return Colour{red, green, blue, alpha};
}

}  // namespace bm
