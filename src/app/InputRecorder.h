#pragma once
// Turns the window messages a player's input makes into the lines of a replay file, each with
// the game clock's time at which the message was handled, so that playing the lines back with
// --replay (and --fixed-dt) repeats the session. Lines that change nothing on playback are
// left out or merged: pointer moves at one time keep only the last, a press and release at one
// time and place become a click, consecutive typed characters one text line, and the typed
// character that Enter, Escape and Backspace also make is left to their key line.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Text.h"
#include "platform/WindowMessage.h"

class InputRecorder {
public:
    using LineWriter = std::function<void(const std::string& line)>;

    explicit InputRecorder(LineWriter write) : write_(std::move(write)) {}

    // One message as the window procedure is about to handle it, at `seconds` of game clock.
    void Note(const WindowMessage& message, double seconds);
    // Writes what is still held back.
    void Flush();

    // A time or coordinate as the shortest text that reads back as the same number.
    static std::string Number(double value);

private:
    struct HeldPointer {
        bool press = false;  // a left press (else a move)
        float x = 0, y = 0;
        double seconds = 0;
    };

    void Write(double seconds, const std::string& words);
    void WritePointer(const char* verb, float x, float y, double seconds);
    // The held pointer line, unless `at` is the same time and the next line moves the pointer
    // there anyway.
    void SettlePointer(std::optional<double> at);
    void FlushText();

    LineWriter write_;
    std::optional<HeldPointer> held_;
    WString text_;
    double textSeconds_ = 0;
    char16_t keyCharacter_ = 0;  // the character the last key press also made
    bool active_ = true;         // the game starts active
};

// A recording of a run: the file that --record names, written line by line as the input comes
// (flushed at once, so a session that ends in a crash keeps what led to it).
class RecordingFile {
public:
    // False when the file cannot be created; `header` lines go first, as comments.
    bool Open(const std::filesystem::path& file, const std::string& header);
    void Note(const WindowMessage& message, double seconds) { recorder_.Note(message, seconds); }
    // What is still held back and a last comment with the time the session ended; false when
    // a line could not be written.
    bool Close(double seconds);

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    void WriteLine(const std::string& line);

    std::unique_ptr<std::FILE, CloseFile> file_;
    bool failed_ = false;
    InputRecorder recorder_{[this](const std::string& line) { WriteLine(line); }};
};
