/*
 * Wraps the game's calls for scaleform movies, loads the texture dictionary of the contact picture
 * and builds colours. Movie state lives in the caller's MovieHandle, where -1 stands for no movie.
 */
#include "host/game_utilities.h"

#include "host/asset_loading.h"
#include "host/enciphered_text.h"
#include "host/invoke.h"
#include "host/script_hook.h"

namespace bm {

// The argument is ignored and nothing is released here; the caller just gets a default handle.
MovieHandle resetMovieHandle(MovieHandle) { return MovieHandle{}; }

void releaseMovie(MovieHandle& movie) { invoke(native::SET_SCALEFORM_MOVIE_AS_NO_LONGER_NEEDED, &movie.handle); }

void releaseMovieIfLoaded(MovieHandle& movie) {
    if (movie.handle == -1) return;
    if (!invoke<bool>(native::HAS_SCALEFORM_MOVIE_LOADED, movie.handle)) return;
    // A movie marked keep stays loaded here, while a direct releaseMovie call ignores the mark.
    if (movie.keep) return;
    releaseMovie(movie);
}

void drawMovieFullScreen(const MovieHandle& movie) {
    invoke(native::DRAW_SCALEFORM_MOVIE_FULLSCREEN, movie.handle, 255, 255, 255, 255, 0);
}

ContactPicture ensureContactPicture() {
    // The text is a static string, so the pointer given to AssetWait stays valid through the wait.
    const std::string& dictionary = BM_TEXT("char_ljt");
    if (!invoke<bool>(native::HAS_STREAMED_TEXTURE_DICT_LOADED, dictionary)) {
        invoke(native::REQUEST_STREAMED_TEXTURE_DICT, dictionary, 0);
        // One that never loads leaves the call without its picture.
        waitUntilLoaded(AssetWait("Texture dictionary", dictionary.c_str()),
                        [&] { return invoke<bool>(native::HAS_STREAMED_TEXTURE_DICT_LOADED, dictionary); });
    }
    return ContactPicture{dictionary};
}

Colour makeColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha) {
    return Colour{red, green, blue, alpha};
}

}  // namespace bm
