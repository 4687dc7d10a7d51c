// Writes what the player saw as pictures: one PNG per chosen frame in a directory, and a contact
// sheet (index.html) of them in order with frame number, the transcript's time stamp, the script
// state by number and name, and the transcript lines written since the picture before.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame_picture.h"

namespace sim::pictures {

class FrameRecorder {
public:
    // Frames are written when the screen changed since the last picture written and at least
    // `every` frames have passed since it: every frame of a still screen is skipped, and a screen
    // that changes all the time gives every `every`th frame. The last frame looked at is written
    // at the end when it shows what no picture does yet. A relative directory is taken from the
    // current directory now (a session may change it later). Throws std::runtime_error when the
    // directory cannot be made.
    FrameRecorder(std::string directory, int every);
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Looks at the frame that just ran (call it once the script's turn is over).
    void capture(std::int32_t scriptState);
    // Writes the last frame when it is not drawn yet, then the contact sheet; false when a picture
    // or the sheet could not be written.
    bool finish();

    struct Written {
        std::string file;
        int frame = 0;
        std::int32_t timeMs = 0;
        std::int32_t scriptState = 0;
        std::vector<std::string> lines;  // the transcript's lines since the picture before
    };
    const std::vector<Written>& written() const { return written_; }

private:
    void removeEarlierPictures();
    void write(const FramePicture& picture, std::string description);

    std::string directory_;
    int every_;
    int lastFrame_ = 0;
    bool any_ = false;
    bool failed_ = false;
    std::string lastDescription_;
    std::optional<FramePicture> unwritten_;  // the latest frame looked at, when not written
    std::vector<Written> written_;
    std::vector<std::pair<int, std::string>> heard_;  // transcript lines not yet under a picture
};

// A short name for a ScriptState, for the contact sheet.
std::string stateName(std::int32_t state);

}  // namespace sim::pictures
