/*
 * Turns a run into numbered PNG files and an HTML sheet that lists them. capture() compares a
 * frame with the last one written, then passes it to write(), holds it in unwritten_ while it
 * comes too soon, or drops it when it would look the same. Transcript lines arrive separately
 * through a listener, wait in heard_ and move under the next picture written. finish() belongs
 * last: it writes the held frame, hands out the remaining lines and only then builds the sheet.
 */
#include "frame_recorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frame_picture.h"
#include "script_host/host.h"
#include "session/transcript.h"

namespace sim::pictures {

FrameRecorder::FrameRecorder(std::string directory, int every) : directory_(std::move(directory)), every_(every) {
    std::error_code error;
    // The error code is not looked at, because the is_directory test below decides whether the
    // folder can be used.
    std::filesystem::create_directories(directory_, error);
    if (!std::filesystem::is_directory(directory_)) throw std::runtime_error("cannot make the directory " + directory_);
    directory_ = std::filesystem::absolute(directory_, error).string();
    removeEarlierPictures();
    // The listener holds this object's address, so the destructor has to take it away again. It is
    // set last, so a constructor that throws leaves no listener behind.
    setTranscriptListener([this](int frame, const std::string& line) { heard_.emplace_back(frame, line); });
}

FrameRecorder::~FrameRecorder() { setTranscriptListener({}); }

// Both ends of a range belong to it, so state 17 falls in 15 to 19 and reads "resupply: wanted
// zone". A number outside the table gives "unknown".
std::string stateName(std::int32_t state) {
    static const struct {
        std::int32_t first, last;
        const char* name;
    } kRanges[] = {{0, 0, "outside"},
                   {1, 1, "purchase view"},
                   {2, 6, "tour"},
                   {7, 7, "inside"},
                   {8, 8, "at the desk"},
                   {9, 9, "business app"},
                   {10, 14, "set-up mission"},
                   {15, 19, "resupply: wanted zone"},
                   {20, 24, "resupply: guarded yard"},
                   {25, 31, "resupply: courier hunt"},
                   {32, 37, "resupply: truck heist"},
                   {38, 44, "resupply: guarded carrier"},
                   {45, 52, "resupply: gang brawl"},
                   {53, 60, "sell mission"}};
    for (const auto& r : kRanges) {
        if (state >= r.first && state <= r.last) return r.name;
    }
    return "unknown";
}

namespace {

// Quotes are left alone, as the result is put between tags and not inside an attribute.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// A folder used before keeps the pictures of the earlier run, which the new contact sheet would
// not list and which would read as frames of this run: only the files this recorder writes go.
void FrameRecorder::removeEarlierPictures() {
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        // Matches "frame-", six digits and ".png", 16 characters in all: the first non-digit after
        // position 6 must be the dot at 12.
        const bool picture = name.size() == 16 && name.rfind("frame-", 0) == 0 && name.compare(12, 4, ".png") == 0 &&
                             name.find_first_not_of("0123456789", 6) == 12;
        if ((picture || name == "index.html") && entry.is_regular_file(error)) stale.push_back(entry.path());
    }
    // Deleting waits until the listing is over, since changing a folder while iterating it leaves
    // open which entries are still seen.
    for (const auto& path : stale) std::filesystem::remove(path, error);
}

void FrameRecorder::capture(std::int32_t scriptState) {
    FramePicture picture = captureFramePicture(scriptState);
    // With every_ at 5 and frame 100 written, frames 101 to 104 are only held, each replacing the
    // one before, and 105 is compared. The very first frame skips this test.
    if (any_ && picture.frame - lastFrame_ < every_) {
        unwritten_ = std::move(picture);
        return;
    }
    // This frame is newer than the held one, which finish() would otherwise write out of order.
    unwritten_.reset();
    std::string description = describeFramePicture(picture);
    if (any_ && description == lastDescription_) return;
    write(picture, std::move(description));
}

void FrameRecorder::write(const FramePicture& picture, std::string description) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", picture.frame);
    // A failed picture does not stop the run: it stays in the list, and finish() returns false
    // because of it.
    if (!drawFramePicture(picture).writePng((std::filesystem::path(directory_) / name).string())) failed_ = true;
    Written w{name, picture.frame, picture.timeMs, picture.scriptState, {}};
    // The lines of the frames since the last picture, up to this one, go under it.
    auto it = heard_.begin();
    // Stops at the first line from a later frame, which relies on heard_ being in frame order.
    for (; it != heard_.end() && it->first <= picture.frame; ++it) w.lines.push_back(std::move(it->second));
    heard_.erase(heard_.begin(), it);
    written_.push_back(std::move(w));
    lastDescription_ = std::move(description);
    lastFrame_ = picture.frame;
    any_ = true;
}

bool FrameRecorder::finish() {
    if (unwritten_) {
        std::string description = describeFramePicture(*unwritten_);
        if (description != lastDescription_) write(*unwritten_, std::move(description));
        unwritten_.reset();
    }
    // Lines after the last picture: under it, as nothing on screen changed since.
    if (!written_.empty()) {
        for (auto& [frame, line] : heard_) written_.back().lines.push_back(std::move(line));
        heard_.clear();
    }
    std::ofstream sheet(std::filesystem::path(directory_) / "index.html", std::ios::binary | std::ios::trunc);
    sheet << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>brindlemoor-sim frames</title>\n"
             "<style>body{background:#222;color:#ddd;font-family:sans-serif}figure{display:inline-block;"
             "margin:6px;vertical-align:top;width:322px}img{width:320px;height:180px;border:1px solid #555}"
             "figcaption{font-size:12px}ul{margin:2px 0 0 0;padding-left:14px;font-size:11px;color:#bbb}"
             "</style></head><body>\n";
    for (const Written& w : written_) {
        // The time as the transcript stamps its lines: since the session began.
        const int ms = w.frame * frameMs();
        // For ms = 75250 the stamp is 01:15.250.
        char caption[96];
        std::snprintf(caption, sizeof caption, "frame %d &middot; [%02d:%02d.%03d] &middot; state %d, ", w.frame,
                      ms / 60000, ms / 1000 % 60, ms % 1000, w.scriptState);
        sheet << "<figure><a href=\"" << w.file << "\"><img src=\"" << w.file << "\" alt=\"frame " << w.frame
              << "\"></a><figcaption>" << caption << stateName(w.scriptState);
        if (!w.lines.empty()) {
            sheet << "<ul>";
            for (const std::string& line : w.lines) sheet << "<li>" << escapeHtml(line) << "</li>";
            sheet << "</ul>";
        }
        sheet << "</figcaption></figure>\n";
    }
    sheet << "</body></html>\n";
    sheet.flush();
    return sheet.good() && !failed_;
}

}  // namespace sim::pictures
