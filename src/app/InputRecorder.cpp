/*
 * Turns window messages into timed replay lines, merging those that one line can express. A
 * pointer event or a run of typed text is held back until the next message shows whether it can be
 * merged, and is written before input of another kind, so the lines keep their order.
 * RecordingFile adds the file, with the header and the closing note as lines starting with #.
 */
#include "app/InputRecorder.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/Replay.h"

// Gives the shortest digits that read back as the same double, whatever the locale: 0.02 stays
// "0.02". The buffer is large enough for any double in this form.
std::string InputRecorder::Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void InputRecorder::Write(double seconds, const std::string& words) {
    write_(Number(seconds) + " " + words);
}

void InputRecorder::WritePointer(const char* verb, float x, float y, double seconds) {
    Write(seconds, std::string(verb) + " " + Number(x) + " " + Number(y));
}

// Without a time the held event is always written. With one, a move held from the same time is
// dropped, but a press never is.
void InputRecorder::SettlePointer(std::optional<double> at) {
    if (!held_) return;
    const HeldPointer held = *held_;
    held_.reset();
    // A move that the next pointer line at the same time replaces need not be played.
    if (!held.press && at && *at == held.seconds) return;
    WritePointer(held.press ? "down" : "move", held.x, held.y, held.seconds);
}

// The whole run carries the time of its first character. Two spaces and "hi" become two "char 32"
// lines and then "text hi".
void InputRecorder::FlushText() {
    if (text_.empty()) return;
    // A text line cannot start with a space: leading spaces go one by one by their code.
    std::size_t start = 0;
    while (start < text_.size() && text_[start] == u' ') {
        Write(textSeconds_, "char 32");
        ++start;
    }
    if (start < text_.size())
        Write(textSeconds_, "text " + Utf16ToUtf8(WStringView(text_).substr(start)));
    text_.clear();
}

// At most one of the two is held, since Note writes out the one before it starts the other.
void InputRecorder::Flush() {
    SettlePointer(std::nullopt);
    FlushText();
}

void InputRecorder::Note(const WindowMessage& message, double seconds) {
    // The expected character is good for the very next message only; taking it here clears it.
    const char16_t keyCharacter = std::exchange(keyCharacter_, u'\0');
    switch (message.kind) {
        case MessageKind::MouseMove:
            FlushText();
            SettlePointer(seconds);
            held_ = HeldPointer{false, message.x, message.y, seconds};
            break;
        case MessageKind::LeftDown:
            FlushText();
            SettlePointer(seconds);
            held_ = HeldPointer{true, message.x, message.y, seconds};
            break;
        case MessageKind::LeftUp:
            FlushText();
            // Only a release at exactly the same time and place makes a click; otherwise the press
            // and the release get a line each.
            if (held_ && held_->press && held_->seconds == seconds && held_->x == message.x &&
                held_->y == message.y) {
                held_.reset();
                WritePointer("click", message.x, message.y, seconds);
                break;
            }
            SettlePointer(seconds);
            WritePointer("up", message.x, message.y, seconds);
            break;
        case MessageKind::RightDown:
            FlushText();
            SettlePointer(seconds);
            WritePointer("rclick", message.x, message.y, seconds);
            break;
        case MessageKind::KeyDown:
        case MessageKind::SysKeyDown: {
            if (message.repeat) break;  // the game takes one press for a held key
            const std::string name =
                ReplayKeyName(message.key, message.kind == MessageKind::SysKeyDown);
            // A key without a replay name writes nothing and leaves held input as it is.
            if (name.empty()) break;
            Flush();
            Write(seconds, "key " + name);
            if (message.key == vk::kReturn || message.key == vk::kEscape ||
                message.key == vk::kBack)
                keyCharacter_ = static_cast<char16_t>(message.key);
            break;
        }
        case MessageKind::Char:
            if (message.character == keyCharacter) break;  // the key line makes it again
            if (message.character < u' ') break;           // only keys make control characters
            SettlePointer(std::nullopt);
            if (text_.empty()) textSeconds_ = seconds;
            text_ += message.character;
            break;
        case MessageKind::Activate:
            if (message.flag == active_) break;  // the window system repeating itself
            active_ = message.flag;
            Flush();
            Write(seconds, message.flag ? "focus on" : "focus off");
            break;
        default:
            break;  // releases of keys and other buttons, paint, the pointer leaving: no input
    }
}

bool RecordingFile::Open(const std::filesystem::path& file, const std::string& header) {
    file_.reset(std::fopen(file.c_str(), "w"));
    if (!file_) return false;
    std::size_t start = 0;
    while (start < header.size()) {
        // The last line has no newline after it, so the search result is cut to the header's
        // length: "a\nb" gives ends 1 and 3.
        const std::size_t end = std::min(header.find('\n', start), header.size());
        WriteLine("# " + header.substr(start, end - start));
        start = end + 1;
    }
    return !failed_;
}

// Flushed line by line, so a run that dies keeps what it wrote. A failure is remembered until
// Close reports it.
void RecordingFile::WriteLine(const std::string& line) {
    if (!file_) return;
    if (std::fputs((line + "\n").c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0)
        failed_ = true;
}

bool RecordingFile::Close(double seconds) {
    if (!file_) return false;
    recorder_.Flush();
    WriteLine("# the session ended at " + InputRecorder::Number(seconds) + " s of game clock");
    // Ownership is released first so that the file is not closed twice. The close can itself fail,
    // so its result counts too.
    const bool closed = std::fclose(file_.release()) == 0;
    return closed && !failed_;
}
