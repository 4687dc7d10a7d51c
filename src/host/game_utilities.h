// Small game-facing utilities: scaleform movie handles, the contact picture's texture dictionary,
// colours.
#pragma once

#include <cstdint>
#include <string>

namespace bm {

struct MovieHandle {
    std::int32_t handle = -1;
    bool keep = false;  // a kept movie is not released by releaseMovieIfLoaded
};

MovieHandle resetMovieHandle(MovieHandle movie);
void releaseMovie(MovieHandle& movie);
// Releases the movie only when it has a handle, is loaded and is not kept.
void releaseMovieIfLoaded(MovieHandle& movie);
void drawMovieFullScreen(const MovieHandle& movie);

// The texture dictionary that holds the contact's picture, loaded on first need.
struct ContactPicture {
    std::string dictionary;
};
// Requests the dictionary if it is not loaded and waits (one frame at a time) until it is.
ContactPicture ensureContactPicture();

struct Colour {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    std::int32_t alpha = 255;
};

Colour makeColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha = 255);

}  // namespace bm
