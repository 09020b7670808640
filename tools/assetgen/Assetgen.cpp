/*
 * Turns a command line into picture or sound files. RunAssetgen checks the arguments and builds a
 * Generator, whose Run picks the path by the extensions of source and output. An SVG source is
 * wrapped in a small recipe of its own, while a JSON source is read, parsed and checked against a
 * field table before anything is made from it. Pictures then go frame by frame through drawing,
 * optional shrinking and encoding; a sound is synthesised whole and reaches its final name through
 * a temporary file. The Generator reports its problems through Fail, which ties each message to
 * exit code 1.
 */
#include "Assetgen.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "JsonSource.h"
#include "PictureRecipe.h"
#include "RecipeCheck.h"
#include "RecipeReference.h"
#include "Shrink.h"
#include "SoundRecipe.h"
#include "ToolText.h"
#include "platform/AtomicFile.h"
#include "platform/AudioWavWriter.h"
#include "platform/ImageEncode.h"

namespace {

constexpr const char* kUsage =
    "usage: assetgen RECIPE.json OUTPUT [WIDTHxHEIGHT]\n"
    "  draws a picture (OUTPUT .png, .jpg, .tga; \"##\" in it numbers the frames) or synthesises\n"
    "  a sound (.wav, .mp3) from its recipe; WIDTHxHEIGHT shrinks the picture to that size\n"
    "       assetgen DRAWING.svg OUTPUT [WIDTHxHEIGHT]\n"
    "  renders an SVG drawing at its own size or fitted into WIDTHxHEIGHT\n"
    "       assetgen --fields     write the reference of every recipe field (Markdown)\n"
    "       assetgen --help | --version\n";

// More problems than this are counted, not listed.
constexpr std::size_t kShownProblems = 20;

// The lower-cased text after the last dot, without the dot: "Rope.PNG" gives "png", and a path
// without a dot gives "".
std::string Extension(const std::string& path) {
    const auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which non-ASCII path bytes have where char is signed.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool IsPicture(const std::string& ext) {
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tga";
}

bool IsSound(const std::string& ext) {
    return ext == "wav" || ext == "mp3";
}

// Puts the number in place of the first "##", padded to two digits: "gem##.png" with 3 gives
// "gem03.png", and with 100 the number simply grows to "gem100.png". A pattern without "##" comes
// back unchanged.
std::string FramePath(const std::string& pattern, int number) {
    const auto at = pattern.find("##");
    if (at == std::string::npos) return pattern;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return pattern.substr(0, at) + digits + pattern.substr(at + 2);
}

// Both sides are zero or both are positive; RunAssetgen refuses anything else, so testing the
// width alone is enough.
struct Size {
    int width = 0, height = 0;  // 0: the recipe's own
};

// One run over one source. The error stream is held by reference and must outlive the object.
class Generator {
public:
    Generator(std::string recipe, std::ostream& err) : recipe_(std::move(recipe)), err_(err) {}

    // Returns 1 so that a caller can report and leave in one statement; the loop over recipe
    // problems in Run ignores the value to report several.
    int Fail(const std::string& file, const std::string& where, const std::string& what) {
        err_ << ToolMessage("assetgen", file, where, what) << "\n";
        return 1;
    }

    int Run(const std::string& output, Size size) {
        const std::string ext = Extension(output);
        if (!IsPicture(ext) && !IsSound(ext))
            return Fail(
                output, "",
                "unknown output kind \"." + ext + "\"; one of .png, .jpg, .tga, .wav, .mp3");
        // A drawing skips the JSON reading and the field check, since its recipe is built here.
        if (Extension(recipe_) == "svg") {
            if (!IsPicture(ext))
                return Fail(output, "", "a drawing makes a picture: .png, .jpg or .tga");
            // A drawing on its own is the recipe that holds nothing else, rendered at the asked
            // size.
            nlohmann::json recipe{{"svg", std::filesystem::path(recipe_).filename().string()}};
            // The asked size becomes a two-number array inside the recipe, and the empty Size
            // passed on keeps MakePictures from shrinking the result a second time.
            if (size.width > 0) recipe["size"] = {size.width, size.height};
            return MakePictures(recipe, output, Size{});
        }
        std::string text;
        if (!ReadWholeFile(recipe_, text)) return Fail(recipe_, "", "cannot read the recipe");
        nlohmann::ordered_json source;
        // An empty `where` means that the text parsed.
        if (const JsonSyntaxError syntax = ParseJsonSource(text, source); !syntax.where.empty())
            return Fail(recipe_, syntax.where, syntax.what);
        // The output's extension chooses the table, so a sound recipe given a .png output is
        // checked against the picture fields.
        const auto problems = CheckRecipe(source, IsSound(ext) ? SoundTable() : PictureTable());
        // With 23 problems, 20 are listed and one last line counts the other 3.
        for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i)
            Fail(recipe_, problems[i].where, problems[i].what);
        if (problems.size() > kShownProblems)
            Fail(recipe_, "", std::to_string(problems.size() - kShownProblems) + " more problems");
        // Leaves only after the whole list is out, so that one run shows more than the first
        // problem.
        if (!problems.empty()) return 1;
        // Parsed again into the plain json type that MakePictures and MakeSound take; `source` is
        // the ordered type used for the check.
        const nlohmann::json recipe = nlohmann::json::parse(text);
        // The checked recipe reads without surprises; should a value still be of a type the JSON
        // library cannot convert, that is a message too, never an abort.
        try {
            return IsSound(ext) ? MakeSound(recipe, output) : MakePictures(recipe, output, size);
        } catch (const nlohmann::json::exception& error) {
            return Fail(recipe_, "", error.what());
        }
    }

private:
    int MakePictures(const nlohmann::json& recipe, const std::string& output, Size size) {
        const int frames = FrameCount(recipe);
        const int first = recipe.value("first", 1);
        const int quality = recipe.value("quality", 90);
        // Run names an SVG drawing by its file name alone, so the folder has to reach DrawPicture
        // separately.
        const std::filesystem::path folder = std::filesystem::path(recipe_).parent_path();
        // DrawPicture counts frames from 0 while the file names count from `first`: three frames
        // with `first` 5 are written as 05, 06 and 07.
        for (int frame = 0; frame < frames; ++frame) {
            PictureResult picture = DrawPicture(recipe, frame, folder);
            if (!picture.error.empty()) return Fail(recipe_, "", WithoutOwnName(picture.error));
            const std::string path = FramePath(output, first + frame);
            auto pixels = picture.canvas->ToArgb();
            int width = picture.canvas->width(), height = picture.canvas->height();
            if (size.width != 0) {
                // One side too large is enough to refuse: a 200x90 picture can become 48x48 but
                // not 100x100. An equal side passes.
                if (size.width > width || size.height > height)
                    return Fail(recipe_, "",
                                "the picture is " + std::to_string(width) + "x" +
                                    std::to_string(height) + "; it can only be shrunk, not to " +
                                    std::to_string(size.width) + "x" + std::to_string(size.height));
                // Pixels, width and height must change together, because the encoders take the
                // size apart from the buffer.
                pixels = ShrinkArgb(pixels, width, height, size.width, size.height);
                width = size.width;
                height = size.height;
            }
            if (!WritePicture(path, pixels, width, height, quality))
                return Fail(path, "", "cannot write the picture");
        }
        return 0;
    }

    // A drawing's problem names the drawing; when the drawing is the source itself, the message
    // names it once.
    std::string WithoutOwnName(const std::string& error) const {
        // For a source "art/rope.svg" the prefix is "rope.svg: ", which is cut because Fail
        // already puts the path in front. With a JSON recipe the prefix stays, as it tells which
        // drawing failed.
        const std::string own = std::filesystem::path(recipe_).filename().string() + ": ";
        return Extension(recipe_) == "svg" && error.starts_with(own) ? error.substr(own.size())
                                                                     : error;
    }

    // Whatever is not png or tga is written as JPEG, which relies on Run having let only picture
    // extensions through. Only JPEG uses the quality.
    static bool WritePicture(const std::string& path, const std::vector<std::uint32_t>& pixels,
                             int width, int height, int quality) {
        const std::string ext = Extension(path);
        if (ext == "png") return WritePngFile(path, pixels.data(), width, height);
        if (ext == "tga") return WriteTgaFile(path, pixels.data(), width, height);
        return WriteJpegFile(path, pixels.data(), width, height, quality);
    }

    int MakeSound(const nlohmann::json& recipe, const std::string& output) {
        const SoundResult sound = SynthesiseSound(recipe);
        if (!sound.error.empty()) return Fail(recipe_, "", sound.error);
        // Written under a neighbouring name first, so that a failed write leaves no half-finished
        // file under the output's name.
        const std::string temporary = output + ".part";
        WavFileWriter wave;
        // The chain stops at the first failure, and a failed Close counts as a failed write.
        const bool written = wave.Open(temporary, sound.rate, sound.channels) &&
                             wave.Write(sound.samples) && wave.Close();
        if (!written || std::rename(temporary.c_str(), output.c_str()) != 0) {
            // Also reached when the temporary file could not be opened; std::remove then merely
            // returns an error, which is ignored.
            std::remove(temporary.c_str());
            return Fail(output, "", "cannot write the sound");
        }
        return 0;
    }

    std::string recipe_;
    std::ostream& err_;
};

}  // namespace

// Help, version and --fields are answered before the argument count is checked, since they come
// without an output.
int RunAssetgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int exitCode = 0;
    if (AnswerHelpOrVersion("assetgen", args, kUsage, out, exitCode)) return exitCode;
    if (args.size() == 1 && args[0] == "--fields") {
        WriteRecipeReference(out);
        return 0;
    }
    // Stays 0x0 when no size is given. "48x48" yields two numbers, while "48" yields one and ends
    // in the usage text with code 2. A typed zero is refused too, because zero stands for the
    // recipe's own size.
    Size size;
    if ((args.size() != 2 && args.size() != 3) ||
        (args.size() == 3 &&
         (std::sscanf(args[2].c_str(), "%dx%d", &size.width, &size.height) != 2 ||
          size.width <= 0 || size.height <= 0))) {
        err << kUsage;
        return 2;
    }
    return Generator(args[0], err).Run(args[1], size);
}
