// Calling a method of a scaleform movie with typed arguments, the whole call in one go.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace bm {

// A text sent as a player-name string argument rather than as a text argument.
struct PlayerNameText {
    std::string text;
};

// One argument of a movie method call. The tag is the index of the alternative:
// 0 C string and 1 string object (both sent as text), 2 int, 3 float, 4 double (sent as float),
// 5 bool, 6 player-name string.
struct MovieArg {
    std::variant<const char*, std::string, std::int32_t, float, double, bool, PlayerNameText> value;

    MovieArg(const char* text) : value(text) {}
    MovieArg(std::string text) : value(std::move(text)) {}
    MovieArg(std::int32_t number) : value(number) {}
    MovieArg(float number) : value(number) {}
    MovieArg(double number) : value(number) {}
    MovieArg(bool flag) : value(flag) {}
    MovieArg(PlayerNameText text) : value(std::move(text)) {}

    int tag() const { return static_cast<int>(value.index()); }
};

void callMovieMethod(int movie, const char* method, const MovieArg* args, std::size_t count);
void callMovieMethod(int movie, const char* method, std::initializer_list<MovieArg> args = {});
void callMovieMethod(int movie, const std::string& method, const std::vector<MovieArg>& args);

}  // namespace bm
