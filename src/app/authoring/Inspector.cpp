/*
 * Draws the author's view of the running game from the globals, and keeps a clock and a change
 * list between frames. Update must run once a frame while the inspector is on, since it both
 * advances the clock and samples the state; Draw only reads what is there. Each Draw makes a new
 * canvas, then lays down object outlines, the panel and the pointer label in that order, so the
 * label ends up on top. Null globals leave out their part of the picture.
 */
#include "app/authoring/Inspector.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/authoring/OverlayCanvas.h"
#include "platform/Singletons.h"
#include "platform/ViewSize.h"
#include "render/GuiServices.h"
#include "scene/HiddenItem.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "screens/HiddenObjectLevel.h"
#include "script/EventQueue.h"

namespace {

constexpr Color kRectColour{255, 225, 0, 230};
constexpr Color kPolygonColour{255, 90, 255, 230};
constexpr Color kHotspotColour{0, 225, 255, 230};
constexpr Color kShade{0, 0, 0, 175};
// Text colours are packed ARGB because the canvas takes them so for text; lines and shades take a
// Color.
constexpr std::uint32_t kTextColour = 0xFFFFFFFF;
constexpr std::uint32_t kHeadingColour = 0xFFFFE070;
constexpr std::uint32_t kDimColour = 0xFFB0B0B0;
constexpr int kPad = 4;
constexpr int kPanelMargin = 6;
constexpr int kPanelWidth = 330;
constexpr std::size_t kMaxTextLength = 58;  // characters of a panel line
constexpr int kMaxPendingShown = 4;
constexpr int kMaxChangesShown = 8;
constexpr int kMaxObjectsUnderPointer = 6;

// Where a hidden item stands on the level's list, and its colour.
struct ItemLook {
    const char* state;
    Color colour;
};
constexpr ItemLook kToFind{"to find", {70, 255, 100, 240}};
constexpr ItemLook kListedLater{"listed later", {255, 165, 40, 240}};
constexpr ItemLook kFound{"found", {175, 175, 175, 220}};
constexpr ItemLook kNotListed{"not listed", {255, 70, 70, 240}};

// Walks the list in order and counts the lines not yet done, up to and including the item's own.
// If kOpenLines were 3, an item on the fourth such line would be "listed later", while done lines
// before it would not count. A picked-up item is "found" even without a level.
ItemLook LookOf(const HiddenItem& item, const HiddenObjectLevel* level) {
    if (item.IsPickedUp()) return kFound;
    if (!level) return kNotListed;
    int open = 0;
    for (const auto& line : level->lines) {
        if (!line->done) ++open;
        if (!line->Contains(item)) continue;
        // A done line makes its items "found" even when this one was not picked up itself.
        if (line->done) return kFound;
        return open <= HiddenObjectLevel::kOpenLines ? kToFind : kListedLater;
    }
    return kNotListed;
}

// The smallest of the game's fonts: the overlays should cover as little as they can.
Font* SmallestFont() {
    // Null when there are no services or no slot holds a font, which the canvas accepts. Of equal
    // sizes the first slot wins.
    if (!g_guiServices) return nullptr;
    Font* smallest = nullptr;
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        Font* font = g_guiServices->text.FontAt(slot);
        if (font && (!smallest || font->PixelSize() < smallest->PixelSize())) smallest = font;
    }
    return smallest;
}

std::string Shortened(std::string text) {
    // A text of size 60 keeps its first 55 and gains three dots, which makes 58 again.
    if (text.size() > kMaxTextLength) text = text.substr(0, kMaxTextLength - 3) + "...";
    return text;
}

std::string FileNameOf(WStringView path) {
    const std::size_t slash = path.rfind(u'\\');
    // Without a backslash the whole path is the name.
    return Utf16ToUtf8(slash == WStringView::npos ? path : path.substr(slash + 1));
}

std::string CommandText(const EventCommand& command) {
    std::string text = Utf16ToUtf8(command.verb);
    // Empty words are skipped, so a gap between two words does not show.
    for (const WStringView word :
         {command.word1.view(), command.word2.view(), command.word3.view(), command.word4.view()})
        if (!word.empty()) text += " " + Utf16ToUtf8(word);
    return text;
}

// The picture's rectangle as the pixel test sees it.
HitRect PictureRect(const SceneObject& object) {
    // The corner is cut to whole pixels before the scaled size is added: x 10.7 with width 100 and
    // scale 0.5 gives left 10 and right 60, not 61.
    const int left = int(object.position.x), top = int(object.position.y);
    return {left, top, int(float(left) + float(object.imageWidth) * object.scale.x),
            int(float(top) + float(object.imageHeight) * object.scale.y)};
}

HiddenObjectLevel* CurrentLevel() {
    // Null for any other kind of screen and also when there is no screen.
    return dynamic_cast<HiddenObjectLevel*>(g_currentScreen);
}

// Lines of text in a shaded box whose top-left corner is (x, y).
struct TextBlock {
    struct Row {
        std::string text;
        std::uint32_t colour;
    };
    std::vector<Row> rows;

    void Add(std::string text, std::uint32_t colour = kTextColour) {
        // Rows are shortened on entry, so Width and Draw work on the same text.
        rows.push_back({Shortened(std::move(text)), colour});
    }
    int Width(const OverlayCanvas& canvas) const {
        int width = 0;
        for (const Row& row : rows) width = std::max(width, canvas.TextWidth(row.text));
        return width + 2 * kPad;
    }
    int Height(const OverlayCanvas& canvas) const {
        return int(rows.size()) * canvas.LineHeight() + 2 * kPad;
    }
    void Draw(OverlayCanvas& canvas, int x, int y, int width) const {
        // The shade goes first because the text is drawn over it, and before y starts moving down
        // the rows.
        canvas.Shade({x, y, width, Height(canvas)}, kShade);
        for (const Row& row : rows) {
            canvas.Text(x + kPad, y + kPad, row.colour, row.text);
            y += canvas.LineHeight();
        }
    }
};

}  // namespace

void Inspector::SetOn(bool on) {
    // Switching on twice must not restart the clock or empty the change list.
    if (on == on_) return;
    on_ = on;
    clock_ = 0;
    // The state at this moment is the baseline, so changes made while the inspector was off are
    // not listed. Start also clears the old changes, whose times belong to the clock before its
    // reset.
    if (on_ && g_gameState) changes_.Start(*g_gameState);
}

void Inspector::Update(float dt) {
    if (!on_) return;
    // The clock moves first, so changes found in this look carry this frame's time and start at
    // age zero.
    clock_ += dt;
    if (g_gameState) changes_.Look(*g_gameState, clock_);
}

void Inspector::Draw(RenderDevice& device, const std::string& reloadStatus) {
    if (!on_) return;
    OverlayCanvas canvas(device, SmallestFont());
    DrawObjects(canvas);
    DrawPanel(canvas, reloadStatus);
    DrawPointerLabel(canvas);
}

void Inspector::DrawObjects(OverlayCanvas& canvas) {
    if (!g_currentScene || !g_currentScene->objects) return;
    const HiddenObjectLevel* level = CurrentLevel();
    struct ItemLabel {
        int x, y;
        std::string text;
        Color colour;
    };
    // Text draws at once while lines wait in the batch, so labels are collected here and drawn
    // after DrawLines, on top of the outlines.
    std::vector<ItemLabel> labels;
    g_currentScene->objects->ForEach([&](SceneObject& object) {
        if (!object.IsVisible()) return;
        // The kind is what makes the cast to HiddenItem valid.
        if (object.kind == kTagHiddenItem) {
            const ItemLook look = LookOf(static_cast<const HiddenItem&>(object), level);
            const HitRect r = PictureRect(object);
            canvas.Frame(float(r.left), float(r.top), float(r.right), float(r.bottom), look.colour);
            labels.push_back(
                {r.left, r.top, FileNameOf(object.name) + ": " + look.state, look.colour});
            return;
        }
        const Color colour = object.kind == kTagHotspot ? kHotspotColour : kRectColour;
        // A polygon with fewer than two points has no edge to draw and falls back to the hit
        // rectangle.
        if (object.polygonRegion && object.hitPolygon.size() >= 2) {
            const PolygonPoints& points = object.hitPolygon;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const PolygonPoint& a = points[i];
                // The remainder closes the outline: with four points the last edge runs from point
                // 3 to point 0.
                const PolygonPoint& b = points[(i + 1) % points.size()];
                canvas.Line(float(a.x), float(a.y), float(b.x), float(b.y), kPolygonColour);
            }
        } else if (!object.hitRect.IsEmpty()) {
            const HitRect& r = object.hitRect;
            canvas.Frame(float(r.left), float(r.top), float(r.right), float(r.bottom), colour);
        }
    });
    canvas.DrawLines();
    // Each item's name and list state just above its picture, on a shade of its own.
    const int height = canvas.LineHeight();
    for (const ItemLabel& label : labels) {
        const int width = canvas.TextWidth(label.text) + 2;
        // std::clamp needs its upper bound not below the lower one, hence the inner max for a
        // label wider than the view.
        const int x = std::clamp(label.x, 0, std::max(0, kViewWidth - width));
        const int y = std::max(0, label.y - height);
        canvas.Shade({x, y, width, height}, kShade);
        canvas.Text(x + 1, y, label.colour.ToArgb(), label.text);
    }
}

void Inspector::DrawPointerLabel(OverlayCanvas& canvas) {
    if (!g_currentScene || g_app.cursorOutside) return;
    const auto x = static_cast<std::int16_t>(g_app.mouseX);
    const auto y = static_cast<std::int16_t>(g_app.mouseY);
    TextBlock block;
    block.Add(std::to_string(x) + ", " + std::to_string(y), kHeadingColour);
    for (int n = 0; n < kMaxObjectsUnderPointer; ++n) {
        // n picks the next object at the same point, until there is none or the limit is reached.
        const SceneObject* object = g_currentScene->ObjectAt(x, y, n, false);
        if (!object) break;
        block.Add(Utf16ToUtf8(object->name) + "  [" + TagText(object->kind) + "]");
    }
    if (const HiddenItem* item = g_currentScene->ItemAt(x, y))
        block.Add(Utf16ToUtf8(item->name) + "  [ITEM, " + LookOf(*item, CurrentLevel()).state +
                  "]");
    // One row means only the coordinates were added.
    if (block.rows.size() == 1) block.Add("nothing", kDimColour);
    // Below and right of the pointer, turned to the other side at the view's edges.
    const int width = block.Width(canvas), height = block.Height(canvas);
    int left = x + 18, top = y + 18;
    // In a view 800 wide, say, x 700 and width 150 would end at 868, so the box moves to 700 - 6 -
    // 150 = 544. The max keeps its start in view.
    if (left + width > kViewWidth) left = std::max(0, x - 6 - width);
    if (top + height > kViewHeight) top = std::max(0, y - 6 - height);
    block.Draw(canvas, left, top, width);
}

void Inspector::DrawPanel(OverlayCanvas& canvas, const std::string& reloadStatus) {
    TextBlock block;
    block.Add("Inspector (F3 hides, F5 reloads)", kHeadingColour);
    if (g_currentScene) {
        block.Add("scene " + Utf16ToUtf8(g_currentScene->name) + "  [" +
                  Utf16ToUtf8(g_currentScene->screenType) + "]");
    } else {
        block.Add("no scene", kDimColour);
    }
    if (g_eventQueue) {
        const EventCommand* running = g_eventQueue->currentCommand();
        block.Add("running: " + (running ? CommandText(*running) : std::string("nothing")),
                  running ? kTextColour : kDimColour);
        const auto& pending = g_eventQueue->commands();
        block.Add("queue: " + std::to_string(pending.size()) + " waiting" +
                      (g_eventQueue->isInputBlocked() ? ", input blocked" : ""),
                  pending.empty() ? kDimColour : kTextColour);
        int shown = 0;
        for (const EventCommand& command : pending) {
            // Four commands are listed; a fifth gives only the dots, as the full count stands in
            // the row above.
            if (shown++ == kMaxPendingShown) {
                block.Add("  ...", kDimColour);
                break;
            }
            block.Add("  " + CommandText(command));
        }
    }
    if (!reloadStatus.empty()) block.Add(reloadStatus);
    const auto& recent = changes_.Recent();
    char heading[64];
    std::snprintf(heading, sizeof heading, "changed in the last %g s:", StateChanges::kKeepSeconds);
    block.Add(recent.empty() ? std::string(heading) + " nothing" : std::string(heading),
              kHeadingColour);
    int shown = 0;
    for (const StateChanges::Change& change : recent) {
        // The list is newest first, so the limit leaves out the oldest changes.
        if (shown++ == kMaxChangesShown) break;
        char age[16];
        // Ages use the clock that stamped the changes: one kept at 12.0 reads 2.5 s when the clock
        // is at 14.5.
        std::snprintf(age, sizeof age, "%4.1f s  ", clock_ - change.seconds);
        block.Add(age + change.text);
    }
    // At the top right, or at the top left while the pointer is where it would stand.
    const int width = std::max(kPanelWidth, block.Width(canvas));
    int left = kViewWidth - kPanelMargin - width;
    // Two edges are enough for the test, because the panel stands in the view's top right corner;
    // the margins around it count as inside.
    const bool pointerInside =
        g_app.mouseX >= float(left) && g_app.mouseY < float(kPanelMargin + block.Height(canvas));
    if (pointerInside && !g_app.cursorOutside) left = kPanelMargin;
    block.Draw(canvas, left, kPanelMargin, width);
}
