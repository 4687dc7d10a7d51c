/*
 * Sends a method call to a scaleform movie: begin, one parameter per argument, end. The overloads
 * taking a list or a vector both pass through the pointer version, which keeps that sequence in
 * one place.
 */
#include "ui/movie_call.h"

#include "host/invoke.h"

namespace bm {
namespace {

void sendText(const char* text) {
    invoke(native::BEGIN_TEXT_COMMAND_SCALEFORM_STRING, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, text);
    invoke(native::END_TEXT_COMMAND_SCALEFORM_STRING);
}

// One overload for each alternative of MovieArg, so the stored type alone decides which parameter
// command is used.
struct ArgumentSender {
    // A null pointer becomes an empty text, so the argument still takes its place and the
    // following ones do not shift.
    void operator()(const char* text) const { sendText(text ? text : ""); }
    void operator()(const std::string& text) const { sendText(text.c_str()); }
    void operator()(std::int32_t number) const { invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_INT, number); }
    void operator()(float number) const { invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_FLOAT, number); }
    void operator()(double number) const {
        invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_FLOAT, static_cast<float>(number));
    }
    void operator()(bool flag) const { invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_BOOL, flag ? 1 : 0); }
    void operator()(const PlayerNameText& name) const {
        invoke(native::SCALEFORM_MOVIE_METHOD_ADD_PARAM_TEXTURE_NAME_STRING, name.text.c_str());
    }
};

}  // namespace

void callMovieMethod(int movie, const char* method, const MovieArg* args, std::size_t count) {
    invoke(native::BEGIN_SCALEFORM_MOVIE_METHOD, movie, method);
    // Arguments are matched by position, so they go out in array order; a count of zero makes a
    // call without parameters.
    for (std::size_t i = 0; i < count; ++i) std::visit(ArgumentSender{}, args[i].value);
    invoke(native::END_SCALEFORM_MOVIE_METHOD);
}

void callMovieMethod(int movie, const char* method, std::initializer_list<MovieArg> args) {
    callMovieMethod(movie, method, args.begin(), args.size());
}

void callMovieMethod(int movie, const std::string& method, const std::vector<MovieArg>& args) {
    callMovieMethod(movie, method.c_str(), args.data(), args.size());
}

}  // namespace bm
