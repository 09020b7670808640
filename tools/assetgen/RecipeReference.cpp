/*
 * Writes the authors' reference to the stream section by section, in reading order: picture,
 * operations, paints, sound, voices, melody and a fixed list of types. The field rows come from
 * the tables through one row writer, which takes the type from TypeText and the default from
 * DefaultText. A new field or operation therefore appears without a change here, while a new kind
 * of table needs a section of its own.
 */
#include "RecipeReference.h"

#include <string>

#include "RecipeFields.h"

namespace {

// JSON defaults are dumped as a recipe would write them, so a string keeps its quotes.
std::string DefaultText(const RecipeField& field) {
    if (field.fallback.is_null()) return std::string(field.fallbackText);
    return "`" + field.fallback.dump() + "`";
}

// An example on one line: its line breaks and indentation become single spaces.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        // Skips leading space and the rest of a run: a brace, a line break and two spaces become a
        // brace and one space.
        if (space && (line.empty() || line.back() == ' ')) continue;
        line += space ? ' ' : c;
    }
    return line;
}

void WriteTable(std::ostream& out, const RecipeTable& table) {
    out << "| Field | Type | Default | Meaning |\n| --- | --- | --- | --- |\n";
    // Cells go out unescaped, so a table's texts must hold no vertical bar or line break, which
    // would split the row.
    for (const RecipeField& field : table.fields)
        out << "| `" << field.name << "` | " << TypeText(field) << " | " << DefaultText(field)
            << " | " << field.meaning << " |\n";
}

}  // namespace

void WriteRecipeReference(std::ostream& out) {
    out << "#### The picture recipe\n\n";
    WriteTable(out, PictureTable());
    out << "\n#### Operations\n\nEach operation is an object `{\"op\": NAME, ...}` with the "
           "fields of its kind:\n";
    for (const RecipeTable& op : OperationTables()) {
        out << "\n##### `" << op.name << "`: " << op.meaning << "\n\n";
        WriteTable(out, op);
        out << "\nFor example `" << OneLine(op.example) << "`.\n";
    }
    // The table's meaning lands mid-sentence here, so it must read as a phrase without a full
    // stop.
    out << "\n#### Paints\n\nA paint is a colour or " << GradientTable().meaning << ":\n\n";
    WriteTable(out, GradientTable());
    out << "\n#### The sound recipe\n\n";
    WriteTable(out, SoundTable());
    out << "\n#### Voices\n\nEach of `voices` is " << VoiceTable().meaning << ":\n\n";
    WriteTable(out, VoiceTable());
    out << "\n#### The melody\n\n`melody` is " << MelodyTable().meaning
        << "; each note sounds as a voice of these fields:\n\n";
    WriteTable(out, MelodyTable());
    out << "\n#### Types\n\n"
           "- A *number or motion* is a number, or one that moves over the frames of a recipe "
           "with `\"frames\"`: `{\"lerp\": [from, to]}`, `{\"wave\": [centre, swing]}` (one swing "
           "around the centre) or `{\"pulse\": [rest, peak]}` (up and back down).\n"
           "- A *colour* is `\"#rrggbb\"` or `\"#rrggbbaa\"`.\n"
           "- A *point* is `[x, y]`, each a number or motion.\n"
           "- A *stop* is `[position, colour]`, the position from 0 to 1 along the gradient.\n";
}
