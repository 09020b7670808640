// The slot operations of the game state: the profile files on disk.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "platform/UserFolders.h"
#include "script/GameState.h"

namespace fs = std::filesystem;

namespace {

fs::path SlotPath(int n) {
    return ProfileFolder(g_app.windowTitle) / ("slot" + std::to_string(n) + ".hm2");
}

// The suffix follows the whole file name, so slot3.hm2 gives slot3.hm2.bak.
fs::path WithSuffix(const fs::path& path, const char* suffix) {
    return path.string() + suffix;
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// CutShort still has a whole name and can be loaded in part; Nameless has none and cannot. Missing
// covers every file that cannot be read.
enum class SlotRead { Missing, Sound, CutShort, Nameless };

// The bytes to load for a slot: the file's, or its backup's when the file is damaged and the
// backup reads whole.
SlotRead ReadSlotBytes(int n, std::string& bytes) {
    const fs::path path = SlotPath(n);
    // The backup is not consulted here: it stands in for a damaged file, not for an absent one.
    if (!ReadWholeFile(path, bytes)) return SlotRead::Missing;
    PlayerName name;
    const SlotFileShape shape = ReadSlotFile(BytesOf(bytes), name, nullptr);
    if (shape.Sound()) return SlotRead::Sound;
    std::string backup;
    // Only a sound backup replaces the bytes. Otherwise they stay those of the damaged file, so
    // the entries before its cut can still be loaded.
    if (ReadWholeFile(WithSuffix(path, ".bak"), backup) &&
        ReadSlotFile(BytesOf(backup), name, nullptr).Sound()) {
        Trace(u"slot %d is damaged; its backup is loaded", n);
        bytes = std::move(backup);
        return SlotRead::Sound;
    }
    return shape.hasName ? SlotRead::CutShort : SlotRead::Nameless;
}

// When there is nothing to move, the target is removed, so a renamed slot does not end up beside
// the backup of the slot it replaced.
void MoveIfPresent(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (fs::exists(from, error))
        fs::rename(from, to, error);
    else
        fs::remove(to, error);
}

}  // namespace

bool GameState::saveSlot(int n) {
    const std::vector<std::uint8_t> bytes = EncodeSlotFile(g_app.playerName, *this);
    const fs::path path = SlotPath(n);
    // An empty error text means success, so each save overwrites the outcome of the one before.
    lastSlotError_ =
        ReplaceFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                              WithSuffix(path, ".bak"));
    if (lastSlotError_.empty()) return true;
    Trace(u"slot %d could not be saved: %s", n, Utf8ToUtf16(lastSlotError_));
    return false;
}

bool GameState::loadSlot(int n) {
    std::string bytes;
    const SlotRead read = ReadSlotBytes(n, bytes);
    if (read == SlotRead::Missing || read == SlotRead::Nameless) {
        if (read == SlotRead::Nameless)
            Trace(u"slot %d holds no player name; nothing is loaded", n);
        return false;
    }
    if (read == SlotRead::CutShort)
        Trace(u"slot %d is cut short; the entries before the cut are loaded", n);
    // Clearing waits until the bytes are known to be loadable, so a failed load leaves the running
    // game as it was. It must come before the read, which adds the file's entries to the state.
    clearAll();
    PlayerName name;
    ReadSlotFile(BytesOf(bytes), name, this);
    g_app.playerName = name.view();
    // Called last, so the handler finds both the loaded state and the player's name in place.
    if (loadedHandler_) loadedHandler_();
    return true;
}

// True means that the file could be read, not that it held a name: a nameless slot gives true and
// an empty name.
bool GameState::readSlotName(int n, PlayerName& name) const {
    name.clear();
    std::string bytes;
    if (ReadSlotBytes(n, bytes) == SlotRead::Missing) return false;
    ReadSlotFile(BytesOf(bytes), name, nullptr);
    return true;
}

void GameState::deleteSlot(int n) {
    std::error_code error;
    fs::remove(SlotPath(n), error);
    fs::remove(WithSuffix(SlotPath(n), ".bak"), error);
}

// The backup follows only once the slot file itself has moved; if that fails, both backups stay
// where they are.
bool GameState::renameSlot(int n, int m) {
    std::error_code error;
    fs::rename(SlotPath(n), SlotPath(m), error);
    if (error) return false;
    MoveIfPresent(WithSuffix(SlotPath(n), ".bak"), WithSuffix(SlotPath(m), ".bak"));
    return true;
}

bool GameState::keepDamagedSlot(int n) {
    std::error_code error;
    const fs::path path = SlotPath(n);
    std::string bytes;
    // ReadSlotBytes reports an absent file and an unreadable one alike as Missing. This test
    // separates them, so an unreadable file is still moved aside below.
    if (!fs::exists(path, error)) return false;
    const SlotRead read = ReadSlotBytes(n, bytes);
    if (read == SlotRead::Sound || read == SlotRead::CutShort) return false;
    fs::rename(path, WithSuffix(path, ".damaged"), error);
    if (error) return false;
    Trace(u"slot %d could not be read; it is kept as slot%d.hm2.damaged", n, n);
    return true;
}
