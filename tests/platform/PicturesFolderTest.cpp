/*
 * Feeds a table of user-dirs texts to PicturesFolderFromUserDirs with a fixed home folder and
 * compares the path it returns, so the result does not depend on the machine's own settings.
 */
#include <gtest/gtest.h>

#include "platform/PicturesFolder.h"

namespace {

TEST(PicturesFolderTest, ReadsThePicturesEntryOfUserDirs) {
    const std::pair<const char*, const char*> cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"# folders\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n  XDG_PICTURES_DIR=\"$HOME/My Pictures\" "
         " \r\n",
         "/home/ann/My Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/shots/\"", "/srv/shots/"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ann/b"},
        {"XDG_PICTURES_DIR=\"$HOME/../../etc\"", "/etc"},
        // Entries that name no folder leave the earlier one, or none.
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"relative\"\n", "/home/ann/a"},
        {"XDG_PICTURES_DIR=$HOME/unquoted", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK\"", ""},
        {"XDG_PICTURES_DIR=\"$XDG_DATA_HOME/p\"", ""},
        {"XDG_PICTURES_DIR=\"/a/$(rm -rf x)\"", ""},
        {"XDG_PICTURES_DIR=\"\"", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/commented\"", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        const auto folder = PicturesFolderFromUserDirs(text, "/home/ann");
        // A missing result is compared as an empty text, which is how the table writes "no
        // folder"; a failure prints the input.
        EXPECT_EQ(folder ? folder->string() : "", expected) << text;
    }
    // With an empty home folder $HOME has no value to expand to, so the entry gives no folder
    // instead of /p.
    EXPECT_FALSE(PicturesFolderFromUserDirs("XDG_PICTURES_DIR=\"$HOME/p\"", ""));
}

}  // namespace
