#pragma once
// The world of the screen tests: the scene world's archives, device, game state and queue, the
// Gui's services with the test fonts, the box manager, and a current scene
// that the test fills with hidden items.
#include <memory>
#include <string>
#include <vector>

#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/HiddenItem.h"
#include "scene/Scene.h"
#include "support/QueuedCommands.h"
#include "support/RenderTestSupport.h"
#include "support/SceneWorld.h"
#include "ui/BoxManager.h"

struct ScreenWorld {
    ScreenWorld() {
        g_guiServices = &services;
        g_currentScene = &scene;
    }
    ~ScreenWorld() {
        g_guiServices = nullptr;
        g_currentScene = nullptr;
    }

    // Fonts 0 to 8 of one small face, so that list lines have a size; on the recording device
    // unless another is given.
    void LoadFonts(RenderDevice* device = nullptr) {
        std::vector<const char*> rows = {"face\tsize\tstyle\teffect"};
        for (int i = 0; i < 9; ++i) rows.push_back("DejaVu Sans\t12\tregular\tnone");
        rows.push_back("255\t255\t255\t255");
        std::vector<WString> lines;
        for (const char* row : rows) lines.push_back(Utf8ToUtf16(row));
        services.text.LoadFonts(device ? *device : files.device, DejaVuFaces(),
                                ParseFontTable(lines));
    }

    // A button box over the scene, or none.
    void SetBoxOpen(bool open) {
        if (open) {
            boxes.openBox(11, u"miss");
        } else {
            boxes.closeBox();
            boxes.update(0.01f);
        }
        ASSERT_EQ(boxes.isActive(), open);
    }

    // A UTF-16 text file with its byte-order mark, one line per text.
    void AddTextFile(const std::string& path, const std::vector<std::string>& lines) {
        std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
        for (const std::string& line : lines) {
            for (char16_t unit : Utf8ToUtf16(line + "\n")) {
                bytes.push_back(std::uint8_t(unit & 0xFF));
                bytes.push_back(std::uint8_t(unit >> 8));
            }
        }
        files.AddBytes(path, std::move(bytes));
    }

    // A visible hidden item whose picture is a filled square of the given side at the point.
    struct ItemSpec {
        std::string picture;  // the file name under scenes\items\ (.png)
        std::string description;
        float x = 200, y = 200;
        int side = 20;
        bool set = false, bonus = false, required = false;
    };
    HiddenItem* AddItem(const ItemSpec& spec) {
        auto item = std::make_unique<HiddenItem>();
        item->kind = kTagHiddenItem;
        EXPECT_TRUE(item->SetName(Utf8ToUtf16("scenes\\items\\" + spec.picture + ".png")));
        item->defaultDescription.assign(Utf8ToUtf16(spec.description));
        item->position = {spec.x, spec.y, 10};
        item->SyncScrollOrigin();
        item->partOfSet = spec.set;
        item->bonusRoundOnly = spec.bonus;
        item->requiredItem = spec.required;
        item->SetEnabled(true);
        return static_cast<HiddenItem*>(scene.objects->Append(std::move(item)));
    }
    // Pictures for AddItem must be in the archives before Open.
    void AddItemPicture(const std::string& picture, int side = 20) {
        files.AddPicture("scenes\\items\\" + picture + ".png", side, side, 0xFFC08040);
    }

    // The commands waiting in the queue, each as its verb and words joined by blanks.
    std::vector<std::string> Queued() const { return QueuedCommands(files.queue); }

    SceneWorld files;
    GameState& state = files.state;
    EventQueue& queue = files.queue;
    GuiServices services;
    Scene scene;
    BoxManager boxes;
};
