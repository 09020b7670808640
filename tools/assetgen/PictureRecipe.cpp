/*
 * Draws one frame of a JSON picture recipe onto a canvas. DrawPicture settles the size first (the
 * recipe's own, or the SVG's), lays the SVG over the background, runs the operations in order so
 * that later ones land on top, and crops last. Most operations describe a shape as a distance
 * function, negative inside, and pass it with a paint to FillByDistance. A Context goes along with
 * them: it holds the frame's time for moving numbers and the first error, which stops the drawing.
 * The JSON getters throw on a value of the wrong type, so a recipe should have passed the field
 * check before it comes here.
 */
#include "PictureRecipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>

#include "Noise.h"
#include "Shapes.h"
#include "TextSetter.h"
#include "platform/SvgPicture.h"

using nlohmann::json;

namespace {

// Made afresh for each DrawPicture call. Helpers that may fail take it by reference and fill
// `error`; those that just read moving numbers take it const.
struct Context {
    // Reaches 1 on the last frame of a plain sequence but stays below 1 in a looping one.
    float t = 0;  // 0..1 over the frames
    // Empty means all is well so far; DrawPicture tests it before each operation.
    std::string error;
};

// A number, or one that moves over the frames.
float Value(const json& v, float fallback, const Context& ctx) {
    // A plain number is the same on every frame.
    if (v.is_number()) return v.get<float>();
    // [10, 20] gives 10 at t = 0, 15 at t = 0.5 and 20 at t = 1. The contains() test must come
    // first, because operator[] on a const json object may not be asked for a missing key.
    if (v.is_object() && v.contains("lerp") && v["lerp"].size() == 2)
        return v["lerp"][0].get<float>() +
               (v["lerp"][1].get<float>() - v["lerp"][0].get<float>()) * ctx.t;
    // The second number is an amplitude, not an end value: [10, 4] gives 10 at t = 0, 14 at t =
    // 0.25 and 6 at t = 0.75.
    if (v.is_object() && v.contains("wave") && v["wave"].size() == 2)
        return v["wave"][0].get<float>() +
               v["wave"][1].get<float>() * std::sin(2 * std::numbers::pi_v<float> * ctx.t);
    // Half a sine turn: [2, 6] gives 2 at t = 0, 6 at t = 0.5 and 2 again at t = 1.
    if (v.is_object() && v.contains("pulse") && v["pulse"].size() == 2)
        return v["pulse"][0].get<float>() +
               (v["pulse"][1].get<float>() - v["pulse"][0].get<float>()) *
                   std::sin(std::numbers::pi_v<float> * ctx.t);
    // A value of any other shape counts as if it had not been given.
    return fallback;
}

// The fallback serves both a missing key and a value that Value cannot read.
float Number(const json& op, const char* key, float fallback, const Context& ctx) {
    return op.contains(key) ? Value(op.at(key), fallback, ctx) : fallback;
}

// Opacity is mixed like the colour channels. k is not clamped here; AlongStops passes a fraction
// between 0 and 1.
Rgba Mix(Rgba a, Rgba b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
            a.a + (b.a - a.a) * k};
}

// A gradient's colour at position k (0..1) along its stops.
Rgba AlongStops(const std::vector<std::pair<float, Rgba>>& stops, float k) {
    // Without stops the paint is a default Rgba, which is opaque black and not transparent.
    if (stops.empty()) return {};
    if (k <= stops.front().first) return stops.front().second;
    // Stops must be in rising order. Two at the same position make a hard edge: with red and then
    // blue at 0.5, k = 0.5 is still red, and anything just above starts from blue.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (k <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            return Mix(stops[i - 1].second, stops[i].second,
                       span > 0 ? (k - stops[i - 1].first) / span : 1);
        }
    }
    return stops.back().second;
}

// Turns a recipe paint into a function of canvas position. On a bad paint it sets ctx.error and
// still returns a callable paint, so the caller can finish its operation before DrawPicture stops.
Paint ParsePaint(const json& v, Context& ctx) {
    if (v.is_string()) {
        const Rgba c = ParseColor(v.get<std::string>());
        // Captured by value, as the returned function outlives this call; the gradients below do
        // the same.
        return [c](float, float) { return c; };
    }
    if (!v.is_object()) {
        ctx.error = "a paint is a colour \"#rrggbb[aa]\" or a gradient object";
        return [](float, float) { return Rgba{}; };
    }
    std::vector<std::pair<float, Rgba>> stops;
    // Entries that are not [position, colour] pairs are skipped.
    for (const json& s : v.value("stops", json::array()))
        if (s.is_array() && s.size() == 2)
            stops.emplace_back(s[0].get<float>(), ParseColor(s[1].get<std::string>()));
    // Tried before "radial", so a gradient holding both is linear. The coordinates are plain
    // numbers in canvas pixels, not relative to the shape, and cannot move over the frames.
    if (v.contains("linear") && v["linear"].size() == 4) {
        const auto g = v["linear"].get<std::vector<float>>();
        const float dx = g[2] - g[0], dy = g[3] - g[1];
        // The floor avoids dividing by zero when both points coincide; the position is then 0 and
        // the first stop's colour fills everything.
        const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
        return [=](float x, float y) {
            // Projects the pixel onto the line: for [0, 0, 0, 10] a pixel at y = 2.5 gives 25 /
            // 100 = 0.25. Pixels beyond either end are clamped to the end colours.
            return AlongStops(stops,
                              std::clamp(((x - g[0]) * dx + (y - g[1]) * dy) / len2, 0.0f, 1.0f));
        };
    }
    if (v.contains("radial") && v["radial"].size() == 3) {
        const auto g = v["radial"].get<std::vector<float>>();
        return [=](float x, float y) {
            return AlongStops(
                stops,
                std::clamp(std::hypot(x - g[0], y - g[1]) / std::max(g[2], 1e-3f), 0.0f, 1.0f));
        };
    }
    ctx.error = "a gradient needs \"linear\": [x0, y0, x1, y1] or \"radial\": [cx, cy, r]";
    return [](float, float) { return Rgba{}; };
}

// "over" has no test of its own: it and any unknown name end at the last return. A new mode needs
// a line here and an entry in the accepted names of the "blend" field.
Compose ComposeOf(const json& op) {
    const std::string blend = op.value("blend", std::string("over"));
    if (blend == "add") return Compose::Add;
    if (blend == "atop") return Compose::Atop;
    if (blend == "multiply") return Compose::Multiply;
    return Compose::Over;
}

std::vector<Point> Points(const json& op, const char* key, const Context& ctx) {
    std::vector<Point> points;
    // Malformed entries are dropped, so the result can be shorter than the list. Each coordinate
    // may be a moving number, which lets a shape change from frame to frame.
    for (const json& p : op.value(key, json::array()))
        if (p.is_array() && p.size() == 2)
            points.push_back({Value(p[0], 0, ctx), Value(p[1], 0, ctx)});
    return points;
}

void DrawOutline(Canvas& canvas, const json& op, Bounds b,
                 const std::function<float(float, float)>& d, Context& ctx) {
    if (!op.contains("outline")) return;
    const float w = Number(op, "outlineWidth", 2, ctx);
    // The absolute distance less half the width is negative in a band centred on the edge: a width
    // of 4 covers 2 pixels inside and 2 outside. The outline is composed Over whatever the
    // operation's "blend" says.
    FillByDistance(
        canvas, b, [&](float x, float y) { return std::abs(d(x, y)) - w / 2; },
        ParsePaint(op["outline"], ctx), 1, Compose::Over);
}

void DrawRect(Canvas& canvas, const json& op, Context& ctx) {
    const float x = Number(op, "x", 0, ctx), y = Number(op, "y", 0, ctx);
    const float w = Number(op, "w", 0, ctx), h = Number(op, "h", 0, ctx);
    const float r = Number(op, "radius", 0, ctx);
    const Bounds b{x, y, x + w, y + h};
    auto d = [=](float px, float py) { return RoundedRectDistance(px, py, x, y, w, h, r); };
    // A shape without "paint" is not filled and may still have an outline. The fill comes first so
    // that the inner half of the outline stays visible.
    if (op.contains("paint"))
        FillByDistance(canvas, b, d, ParsePaint(op["paint"], ctx), Number(op, "soft", 1, ctx),
                       ComposeOf(op));
    DrawOutline(canvas, op, b, d, ctx);
}

void DrawEllipse(Canvas& canvas, const json& op, Context& ctx) {
    const float cx = Number(op, "cx", 0, ctx), cy = Number(op, "cy", 0, ctx);
    // "rx" and "ry" each fall back to "r" on their own: r = 5 with rx = 8 is 8 across and 5 down.
    // The floor keeps both radii positive.
    const float rx = std::max(Number(op, "rx", Number(op, "r", 1, ctx), ctx), 0.01f);
    const float ry = std::max(Number(op, "ry", Number(op, "r", 1, ctx), ctx), 0.01f);
    const Bounds b{cx - rx, cy - ry, cx + rx, cy + ry};
    auto d = [=](float px, float py) { return EllipseDistance(px, py, cx, cy, rx, ry); };
    if (op.contains("paint"))
        FillByDistance(canvas, b, d, ParsePaint(op["paint"], ctx), Number(op, "soft", 1, ctx),
                       ComposeOf(op));
    DrawOutline(canvas, op, b, d, ctx);
}

void DrawLine(Canvas& canvas, const json& op, Context& ctx) {
    const std::vector<Point> points = Points(op, "points", ctx);
    // A single point has no segment to measure a distance to, so nothing is drawn.
    if (points.size() < 2) return;
    const float w = Number(op, "width", 2, ctx);
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        // Grown by the full width though the stroke reaches half of it, leaving room around the
        // line.
        b.left = std::min(b.left, p.x - w);
        b.right = std::max(b.right, p.x + w);
        b.top = std::min(b.top, p.y - w);
        b.bottom = std::max(b.bottom, p.y + w);
    }
    // Distance to the path less half the width makes the stroke's ends and joins round.
    FillByDistance(
        canvas, b, [&](float x, float y) { return PolylineDistance(x, y, points) - w / 2; },
        ParsePaint(op.value("paint", json("#ffffff")), ctx), Number(op, "soft", 1, ctx),
        ComposeOf(op));
}

void DrawNoise(Canvas& canvas, const json& op, Context& ctx) {
    const ValueNoise noise(op.value("seed", 1u));
    const float scale = std::max(Number(op, "scale", 64, ctx), 1.0f);
    const int octaves = std::clamp(op.value("octaves", 4), 1, 8);
    const float amount = Number(op, "amount", 0.3f, ctx);
    const float shift = Number(op, "shift", 0, ctx);  // moves the pattern (animated fog)
    const bool tile = op.value("tile", false);
    // The period counts noise cells, not pixels: a width of 256 at scale 64 repeats after 4 cells.
    // Zero turns tiling off.
    const int period = tile ? std::max(1, int(std::lround(canvas.width() / scale))) : 0;
    const Paint paint = ParsePaint(op.value("paint", json("#ffffff")), ctx);
    const Compose compose = ComposeOf(op);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // `shift` is in pixels, as it is added before the division by the scale.
            const float n = noise.Fractal((x + shift) / scale, y / scale, octaves, period);
            // `amount` is the highest coverage the noise can reach: 0.3 lets at most 30% of the
            // paint through. Above 1, the brighter parts of the pattern become solid.
            const float coverage = std::clamp(n * amount, 0.0f, 1.0f);
            canvas.Put(x, y, paint(x + 0.5f, y + 0.5f), coverage, compose);
        }
    }
}

void DrawScatter(Canvas& canvas, const json& op, Context& ctx) {
    // Seeded anew on every call, so the dots keep their places from frame to frame.
    std::mt19937 random(op.value("seed", 1u));
    const int count = std::clamp(op.value("count", 50), 0, 100000);
    const auto region =
        op.value("region", std::vector<float>{0, 0, float(canvas.width()), float(canvas.height())});
    if (region.size() != 4) return;
    const auto radius = op.value("radius", std::vector<float>{1, 3});
    if (radius.size() != 2) return;
    const float soft = Number(op, "soft", 1, ctx);
    const Paint paint = ParsePaint(op.value("paint", json("#ffffff")), ctx);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        // Three draws per dot, in the order x, y, radius. Changing their number or order moves the
        // dots of existing recipes, while raising "count" leaves the earlier dots where they were.
        // The region's last two numbers are a width and a height: [10, 20, 30, 40] spans x 10 to
        // 40 and y 20 to 60.
        const float cx = region[0] + unit(random) * region[2];
        const float cy = region[1] + unit(random) * region[3];
        const float r = radius[0] + unit(random) * (radius[1] - radius[0]);
        FillByDistance(
            canvas, {cx - r, cy - r, cx + r, cy + r},
            [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, paint, soft,
            ComposeOf(op));
    }
}

void DrawVignette(Canvas& canvas, const json& op, Context& ctx) {
    const float strength = Number(op, "strength", 0.5f, ctx);
    const float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
    // Half the diagonal, so that k is 1 at the corners.
    const float reach = std::hypot(cx, cy);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float k = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / reach;
            // Squaring keeps the middle clear: with strength 0.5, halfway to a corner is darkened
            // by 0.125 and the corner itself by 0.5.
            canvas.Blend(x, y, {0, 0, 0, 1}, std::clamp(strength * k * k, 0.0f, 1.0f));
        }
}

// A file that cannot be opened gives an empty result, just as an empty file does; ReadDrawing
// reports both as unreadable.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How far the recipe turns its drawing, in degrees clockwise.
double TurnOf(const json& recipe) {
    // Used both for sizing and for rendering, so the two agree on the angle.
    const auto angle = recipe.find("angle");
    return angle != recipe.end() && angle->is_number() ? angle->get<double>() : 0.0;
}

// The recipe's SVG drawing, read from the recipe's folder; its own size unless the recipe names
// one. An empty string when all is well, else what is wrong.
std::string ReadDrawing(const json& recipe, const std::filesystem::path& folder,
                        std::vector<std::uint8_t>& document, std::vector<int>& size) {
    if (!recipe.contains("svg")) return "";
    if (!recipe["svg"].is_string() || recipe["svg"].get<std::string>().empty())
        return "\"svg\" must name an SVG file beside the recipe";
    const std::filesystem::path path = folder / recipe["svg"].get<std::string>();
    document = ReadBytes(path);
    if (document.empty()) return "cannot read the SVG file " + path.string();
    // A size from the recipe is kept as it is, even a malformed one; DrawPicture checks it.
    if (!size.empty()) return "";
    SvgSize own;
    std::string error;
    if (!ReadSvgSize(document, own, error)) return recipe["svg"].get<std::string>() + ": " + error;
    const SvgSize turned = TurnedSize(own, TurnOf(recipe));
    size = {turned.width, turned.height};
    return "";
}

// Returns an empty string on success, like ReadDrawing, so the result can go straight into
// ctx.error.
std::string DrawDrawing(Canvas& canvas, const std::vector<std::uint8_t>& document,
                        const std::string& name, double turnDegrees) {
    std::vector<std::uint32_t> argb;
    std::string error;
    if (!RenderSvg(document, canvas.width(), canvas.height(), argb, error, turnDegrees))
        return name + ": " + error;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Pixels are packed as 0xAARRGGBB: 0x80402010 has opacity 128 / 255 and red 64 / 255.
            const std::uint32_t p = argb[std::size_t(y) * canvas.width() + x];
            const Rgba c{((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f,
                         (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
            // Blended and not set, so the background shows through the drawing's transparent
            // parts.
            canvas.Blend(x, y, c, 1);
        }
    return "";
}

}  // namespace

int FrameCount(const json& recipe) {
    // At least 1, which keeps the looping time division valid.
    return std::clamp(recipe.value("frames", 1), 1, 99);
}

PictureResult DrawPicture(const json& recipe, int frame, const std::filesystem::path& folder) {
    PictureResult result;
    auto size = recipe.value("size", std::vector<int>{});
    std::vector<std::uint8_t> drawing;
    result.error = ReadDrawing(recipe, folder, drawing, size);
    if (!result.error.empty()) return result;
    // Tested before the canvas is allocated, and after ReadDrawing so that a size taken from the
    // SVG must pass too.
    if (size.size() != 2 || size[0] <= 0 || size[1] <= 0 || size[0] > 4096 || size[1] > 4096) {
        result.error = "\"size\" must be [width, height], each 1..4096";
        return result;
    }
    Context ctx;
    const int frames = FrameCount(recipe);
    // The end frames fall exactly on 0 and 1: five frames get 0, 0.25, 0.5, 0.75 and 1. A single
    // frame stays at 0.
    ctx.t = frames > 1 ? float(frame) / float(frames - 1) : 0;
    // Four looping frames get 0, 0.25, 0.5 and 0.75. The frame at 1 would repeat the first one and
    // make the loop stutter.
    if (recipe.value("loop", false)) ctx.t = float(frame) / float(frames);
    Rgba background = ParseColor(recipe.value("background", std::string("#00000000")));
    result.canvas = std::make_unique<Canvas>(size[0], size[1], background);
    Canvas& canvas = *result.canvas;
    if (!drawing.empty())
        ctx.error = DrawDrawing(canvas, drawing, recipe["svg"].get<std::string>(), TurnOf(recipe));
    for (const json& op : recipe.value("ops", json::array())) {
        // Stopping here keeps the first error from being overwritten by a later operation.
        if (!ctx.error.empty()) break;
        const std::string kind = op.value("op", std::string());
        // The constant, hugely negative distance puts every pixel deep inside the shape, so a fill
        // takes the same path through paint and blend as the others.
        if (kind == "fill")
            FillByDistance(
                canvas, {0, 0, float(canvas.width()), float(canvas.height())},
                [](float, float) { return -1e9f; },
                ParsePaint(op.value("paint", json("#000000")), ctx), 1, ComposeOf(op));
        else if (kind == "rect")
            DrawRect(canvas, op, ctx);
        else if (kind == "ellipse")
            DrawEllipse(canvas, op, ctx);
        else if (kind == "polygon")
            FillPolygon(canvas, Points(op, "points", ctx),
                        ParsePaint(op.value("paint", json("#ffffff")), ctx), ComposeOf(op));
        else if (kind == "line")
            DrawLine(canvas, op, ctx);
        else if (kind == "noise")
            DrawNoise(canvas, op, ctx);
        else if (kind == "scatter")
            DrawScatter(canvas, op, ctx);
        else if (kind == "vignette")
            DrawVignette(canvas, op, ctx);
        else if (kind == "text")
            ctx.error = SetText(canvas, op.value("text", std::string()),
                                op.value("font", std::string("DejaVuSans.ttf")),
                                Number(op, "size", 24, ctx), Number(op, "x", 0, ctx),
                                Number(op, "y", 0, ctx), op.value("align", std::string("left")),
                                ParseColor(op.value("color", std::string("#ffffff"))),
                                ParseColor(op.value("outline", std::string("#00000000"))),
                                Number(op, "outlineWidth", 0, ctx));
        else
            ctx.error = "unknown operation \"" + kind + "\"";
    }
    // "crop": [x, y, w, h] keeps that part of the finished picture (a button's lit state cut from
    // the whole panel, so that it matches the panel around it).
    const auto crop = recipe.value("crop", std::vector<int>{});
    // The length test comes before the indexing. Asking contains() keeps a recipe without "crop"
    // from failing on the empty default.
    if (ctx.error.empty() && recipe.contains("crop") &&
        (crop.size() != 4 || !canvas.Crop(crop[0], crop[1], crop[2], crop[3])))
        ctx.error = "\"crop\" must be [x, y, width, height] within the picture";
    // The half-drawn canvas is dropped, so a result carries either a picture or an error.
    if (!ctx.error.empty()) {
        result.error = ctx.error;
        result.canvas.reset();
    }
    return result;
}
