#pragma once
// The sidebar's world: the boxes' world (Gui, queue with the game's verbs, box manager, a
// current scene, the recording device) with the sidebar's pictures, item pictures of known
// sizes, the interface, item and document tables, the interface sounds on the offline mixer, a
// screen whose kind and flags a test sets and that records what the sidebar asks of it, and
// the sidebar itself. The fonts are the boxes' world's.
#include <map>

#include "BoxWorld.h"
#include "audio/SoundManager.h"
#include "scene/EffectEmitter.h"
#include "scene/HiddenItem.h"
#include "scene/Screen.h"
#include "support/WaveBytes.h"
#include "ui/Sidebar.h"

class SidebarTestScreen : public Screen {
public:
    std::vector<std::string> actions;  // the first word of each Action
    std::vector<std::unique_ptr<EffectEmitter>> effects;
    void Action(WStringView word1, WStringView, WStringView) override {
        actions.push_back(Utf16ToUtf8(word1));
    }
    void AddEffect(std::unique_ptr<EffectEmitter> effect) override {
        effects.push_back(std::move(effect));
    }
    // As the hidden-object level keeps them, without its tag.
    void RecordHintLevel(HiddenItem& item, std::int16_t bits) override { item.hintLevel |= bits; }
};

inline const char* kSidebarInterfaceTexts =
    "key\ttext\r\n"
    "docs0\tNo documents\r\n"
    "docs1\tDocuments\r\n"
    "inv0\tNo items\r\n"
    "inv1\tItems\r\n"
    "inv2\tUse or combine\r\n"
    "puzzle1\tLook around\r\n"
    "puzzle2\tUse your items\r\n"
    "puzzle3\tCombine them\r\n"
    "hint\t%d hint\r\n"
    "hints\t%d hints\r\n"
    "hintask1\tShape (1)\r\n"
    "hintask2\tPicture (3)\r\n"
    "hintask3\tSparkle (5)\r\n"
    "tutorial_nocombine\tThese do not fit together\r\n";

class SidebarWorld : public BoxWorld {
protected:
    void SetUp() override {
        BoxWorld::SetUp();
        const auto plain = [](int, int) { return 0xFF806040u; };
        WritePicture("scenes\\sidebar\\hintbox_ask.png", 200, 90, plain);
        WritePicture("scenes\\sidebar\\hintbox_credit.jpg", 140, 30, plain);
        WritePicture("scenes\\sidebar\\hintbox_show.png", 150, 110, plain);
        for (const char* name : {"rope", "hammer", "geode", "knife", "lamp"})
            WritePicture(std::string("inventory\\") + name + "_48.png", 48, 48, plain);
        WriteSounds();
        WriteTexts({{"interface.txt", kSidebarInterfaceTexts},
                    {"items.txt", "key\ttitle\r\nrope\tCoil of rope\r\nhammer\tHammer\t0\r\n"},
                    {"docs.txt",
                     "key\ttitle\r\nmap\tOld map\r\nletter\tA letter\tSealed letter\r\n"
                     "deed\tThe deed to the Keldmoor estate and all its lands\r\n"}});
        // The Gui reads its interface texts once: again with the sidebar's.
        gui.reset();
        gui = std::make_unique<Gui>();
        sound = std::make_unique<SoundManager>();
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        ASSERT_EQ(sound->Init(output), 0);
        g_currentScreen = &screen;
        sidebar = std::make_unique<Sidebar>();
    }
    void TearDown() override {
        sidebar.reset();
        g_currentScreen = nullptr;
        sound.reset();
        BoxWorld::TearDown();
    }

    // Every interface sound the sidebar plays, as short waves in data/sounds.dat.
    void WriteSounds() {
        std::vector<ArchiveSource> sources;
        for (const char* name : {"mouseclick", "mouseover", "miss", "chess", "reveal", "gem"})
            sources.push_back(ArchiveSource::FromBytes(
                u"sounds\\" + Wide(name) + u".wav",
                wavetest::Wave(2, kMixRate, 16, wavetest::ConstantStereo16(4410, 1, 1))));
        ASSERT_EQ(WriteArchive(folder / "data" / "sounds.dat", sources), "");
    }

    // The sounds started since the last call (their paths), and the channels freed.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> paths;
        for (const BusySoundChannel& channel : sound->BusyChannels())
            paths.push_back(Utf16ToUtf8(channel.path));
        sound.reset();
        sound = std::make_unique<SoundManager>();
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        EXPECT_EQ(sound->Init(output), 0);
        return paths;
    }

    // The items, the documents or the pending commands as one text each ("rope hammer").
    static std::string Names(const std::vector<std::unique_ptr<InventoryEntry>>& entries) {
        std::string names;
        for (const auto& entry : entries)
            names += (names.empty() ? "" : " ") + Utf16ToUtf8(entry->name);
        return names;
    }
    std::string PendingScript() const { return Rendered(queue); }
    // A script as the queue holds it once queued.
    static std::string Queued(WStringView script) {
        EventQueue* const world = g_eventQueue;
        std::string rendered;
        {
            EventQueue parsed;  // registers itself for as long as it lives
            parsed.enqueueScript(script, nullptr);
            rendered = Rendered(parsed);
        }
        g_eventQueue = world;
        return rendered;
    }
    static std::string Rendered(const EventQueue& commands) {
        std::string script;
        for (const EventCommand& c : commands.commands()) {
            script += script.empty() ? "" : ", ";
            script += Utf16ToUtf8(c.verb);
            for (WStringView word : {c.word1.view(), c.word2.view(), c.word3.view()})
                if (!word.empty()) script += " " + Utf16ToUtf8(word);
        }
        return script;
    }
    std::string Hand() const { return sidebar->hand() ? Utf16ToUtf8(sidebar->hand()->name) : ""; }

    // A press on the item at that place of the inventory grid.
    void ClickItem(int index) {
        const HitRect hit = ItemHitArea(index);
        sidebar->mouseDown(hit.left + 10, hit.top + 10);
    }
    void InInventoryScene() {
        screen.kind = Screen::kInventoryScene;
        sidebar->panel = kItemsPanel;
    }

    std::unique_ptr<SoundManager> sound;
    SidebarTestScreen screen;
    std::unique_ptr<Sidebar> sidebar;
};
