#pragma once
// A small world for boxes: a data folder of plain panel and button pictures of known sizes, the
// Gui (interface texts, fonts, fade), the event queue with the game's verbs and a "probe" verb
// that waits for ever, the box manager and one current scene, drawing into a recording device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Gui.h"
#include "app/commands/EventCommands.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "support/PictureTestSupport.h"
#include "ui/Box.h"
#include "ui/BoxManager.h"

// Fonts 0 to 7 (16 point sans, titles in 20 point bold serif) and colours 0 to 5.
inline constexpr const char* kFontTable =
    "face\tsize\tstyle\teffect\r\n"
    "DejaVu Sans\t16\tregular\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Serif\t20\tbold\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Sans\t14\tregular\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "DejaVu Sans\t12\tregular\tnone\r\n"
    "255\t255\t255\t255\r\n"
    "255\t250\t220\t150\r\n"
    "255\t10\t10\t30\r\n"
    "255\t150\t220\t255\r\n"
    "255\t200\t200\t200\r\n"
    "255\t170\t150\t120\r\n";

// Base is PictureTest (a recording device) or GoldenPictureTest (the software renderer).
template <class Base>
class BoxWorldOf : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // Profiles and settings go into the test's own folder.
        setenv("XDG_DATA_HOME", (dataFolder() / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dataFolder() / "config").c_str(), 1);
        const auto plain = [](int, int) { return 0xFF405060u; };
        this->WritePicture("interface\\buttonbox.png", 400, 240, plain);
        for (const char* button : {"yes", "no", "ok"}) {
            this->WritePicture(std::string("interface\\") + button + ".png", 100, 40, plain);
            this->WritePicture(std::string("interface\\") + button + "_over.png", 100, 40, plain);
        }
        const std::filesystem::path fonts = "/usr/share/fonts/truetype/dejavu";
        ASSERT_EQ(WriteArchive(dataFolder() / "data" / "interface.dat",
                               {ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans.ttf",
                                                        fonts / "DejaVuSans.ttf"),
                                ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSerif-Bold.ttf",
                                                        fonts / "DejaVuSerif-Bold.ttf")}),
                  "");
        WriteTexts({{"interface.txt", "key\ttext\r\nlevel_done\tWell done\r\npause\tPaused\r\n"}});
        gui = std::make_unique<Gui>();
        RegisterEventCommands(queue);
        queue.verbs().set(u"probe",
                          [](EventQueue&, const EventCommand&) { return VerbEnd::Waits; });
        scene.name.assign(u"scenes\\hall.hm2");
        g_currentScene = &scene;
    }
    void TearDown() override {
        boxes.reset();
        gui.reset();
        g_archiveManager = nullptr;
        archives.reset();
        g_currentScene = nullptr;
        g_app.mouseX = 400, g_app.mouseY = 300;
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        Base::TearDown();
    }

    // The text archive with these tables ("interface.txt" and its UTF-8 rows), opened anew.
    void WriteTexts(const std::vector<std::pair<std::string, std::string>>& tables) {
        std::vector<ArchiveSource> sources{ArchiveSource::FromBytes(
            u"text\\font.txt", EncodeUtf16TextFile(Utf8ToUtf16(kFontTable)))};
        for (const auto& [name, rows] : tables)
            sources.push_back(ArchiveSource::FromBytes(u"text\\" + Utf8ToUtf16(name),
                                                       EncodeUtf16TextFile(Utf8ToUtf16(rows))));
        ASSERT_EQ(WriteArchive(dataFolder() / "data" / "text.dat", sources), "");
        ReopenArchives();
    }
    // The archives of the data folder as they are now.
    void ReopenArchives() {
        g_archiveManager = nullptr;
        archives = std::make_unique<ArchiveManager>(dataFolder());
        g_archiveManager = archives.get();
    }

    // Frames of the queue and the box manager, as the frame loop runs them.
    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) {
            if (boxes->isActive()) boxes->update(dt);
            queue.updateQueue(dt);
        }
    }
    // The verb and first word of the running command, or "" when none runs.
    std::string Running() const {
        const EventCommand* c = queue.currentCommand();
        return c ? Utf16ToUtf8(c->verb) + " " + Utf16ToUtf8(c->word1) : "";
    }
    int CurrentNumber() const { return boxes->current() ? boxes->current()->boxNumber : -1; }
    int SuspendedNumber() const { return boxes->suspended() ? boxes->suspended()->boxNumber : -1; }

    const std::filesystem::path& dataFolder() const { return this->PictureTest::folder; }

    std::unique_ptr<ArchiveManager> archives;
    GameState state;
    EventQueue queue;
    std::unique_ptr<Gui> gui;
    std::unique_ptr<BoxManager> boxes = std::make_unique<BoxManager>();
    Scene scene;
};

using BoxWorld = BoxWorldOf<PictureTest>;
