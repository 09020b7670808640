// The boxes that show content: the clue box's item, the story box's passage and panel, the letter
// box's scroll pieces and cipher sheet, the help box's pages and credits.
#include "BoxWorld.h"
#include "ui/ClueBox.h"
#include "ui/HelpBox.h"
#include "ui/LetterBox.h"
#include "ui/StoryBox.h"

namespace {

// The expected numbers in these tests rest on the picture sizes and table rows written in SetUp,
// so a change to either has to be carried into the expectations.
class ContentBoxTest : public BoxWorld {
protected:
    void SetUp() override {
        BoxWorld::SetUp();
        const auto plain = [](int, int) { return 0xFF504030u; };
        // The three panel widths matter: 360, 500 and 600 are the widths the story box test
        // expects as its passage gets longer, and 500 also sets where the clue box must stand.
        WritePicture("interface\\cluebox.png", 500, 460, plain);
        WritePicture("interface\\menubox.png", 360, 340, plain);
        WritePicture("interface\\letterbox.png", 600, 560, plain);
        WritePicture("inventory\\lamp.png", 64, 64, plain);
        WritePicture("inventory\\scroll.png", 500, 500, plain);
        WritePicture("inventory\\amletter3.png", 400, 400, plain);
        WritePicture("inventory\\amletter3_cipher.png", 100, 60, plain);
        for (const char* part : {"scroll_1", "scroll_2", "scroll_3"})
            WritePicture(std::string("inventory\\") + part + ".jpg", 40, 40, plain);
        for (const char* page : {"help_back1", "help_back2", "help_back3", "credits_back"})
            WritePicture(std::string("interface\\") + page + ".jpg", 500, 400, plain);
        for (const char* button : {"credits", "credits_over", "help2", "help2_over", "prev",
                                   "prev_over", "next", "next_over"})
            WritePicture(std::string("interface\\") + button + ".png", 60, 30, plain);
        // Fifty words of five letters, each followed by a space: the spaces fall on 5, 11 and so
        // on up to 299. Since the last character is a space, six copies joined for "longer" still
        // break into words and give 1800 characters to wrap.
        std::string longLine(300, 'x');
        for (std::size_t i = 5; i < longLine.size(); i += 6) longLine[i] = ' ';
        // This replaces the whole text archive of the base SetUp, not just the tables named here;
        // WriteTexts adds the font table again and reopens the archives. The Gui is not rebuilt
        // afterwards, so it stays the one made with the base's texts.
        WriteTexts(
            {{"interface.txt", "key\ttext\r\n"},
             {"items.txt",
              "key\ttitle\tnew title\ttext\tnew text\r\n"
              "lamp\tOld lamp\t0\tIt still holds oil.\r\n"
              "rope\tRope\tLong rope\tFrayed.\tKnotted.\r\n"},
             {"abstract.txt",
              "key\ttitle\tnew\ttext\r\n"
              "short\tA walk\t0\tFirst paragraph.\r\n"
              "short\tA walk\t0\tSecond paragraph.\r\n"
              "other\tElse\t0\tNot read.\r\n"
              "short\tA walk\t0\tThird, too late.\r\n"
              "long\tA long tale\t0\t" +
                  longLine +
                  "\r\n"
                  "longer\tA longer tale\t0\t" +
                  longLine + longLine + longLine + longLine + longLine + longLine + "\r\n"}});
    }
};

TEST_F(ContentBoxTest, ClueBoxTakesTheItemsLineAndItsReplacements) {
    struct Case {
        const char16_t* item;
        const char* title;
        const char* description;
    };
    // The lamp row ends after its fourth field, so its description has no replacement and the
    // plain text stays. The rope row fills both replacement fields, and its key is found although
    // the case differs. An unknown key gives empty texts, not a failure.
    const Case cases[] = {
        {u"lamp", "Old lamp", "It still holds oil."},  // "0" keeps field 2
        {u"ROPE", "Long rope", "Knotted."},
        {u"missing", "", ""},
    };
    for (const Case& c : cases) {
        // The box is read straight after opening, with no frames run, and every turn fetches
        // current() anew because the previous turn's box has been replaced.
        boxes->openBox(8, c.item, true);
        const auto& clue = dynamic_cast<const ClueBox&>(*boxes->current());
        EXPECT_EQ(Utf16ToUtf8(clue.title()), c.title);
        EXPECT_EQ(Utf16ToUtf8(clue.description()), c.description);
        // Centred on the 800 pixel screen the panel would start at 150; the shift of 92 puts it at
        // 242, even for the item that was not found.
        EXPECT_EQ(clue.background->position.x, float((800 - 500) / 2 + 92))
            << "always beside the sidebar";
    }
}

TEST_F(ContentBoxTest, StoryBoxReadsOneRunOfLinesAndGrowsItsPanel) {
    boxes->openBox(14, u"short");
    const auto* story = dynamic_cast<const StoryBox*>(boxes->current());
    // Reading stops at the first row with another key: "other" ends the run after two rows, so the
    // later "short" row is left out.
    ASSERT_EQ(story->paragraphs().size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(story->paragraphs()[1].text), "Second paragraph.");
    EXPECT_EQ(story->background->imageWidth, 360);
    EXPECT_EQ(story->textRect.right - story->textRect.left, 290);
    struct Case {
        const char16_t* key;
        int panelWidth;
    };
    for (const Case c : {Case{u"long", 500}, Case{u"longer", 600}}) {
        boxes->openBox(14, c.key, true);
        story = dynamic_cast<const StoryBox*>(boxes->current());
        EXPECT_EQ(story->background->imageWidth, c.panelWidth);
        EXPECT_GT(story->paragraphs()[0].height, 0);
    }
    // The pointer still refers to the last case, the 600 pixel panel: 100 to centre it, 92 for the
    // shift and 30 of margin put the text at 222.
    EXPECT_EQ(story->textRect.left, (800 - 600) / 2 + 92 + 30);
}

TEST_F(ContentBoxTest, LetterBoxClosesOnAnyClickAndSendsItsNotice) {
    // The probe verb never finishes, so once the queue gets past the letterbox command it stays
    // the running one and can be checked at leisure.
    queue.enqueueScript(u"letterbox scroll, probe", nullptr);
    Frames(15);
    ASSERT_EQ(CurrentNumber(), 15);
    boxes->mouseDown(1, 1);  // far outside the picture
    Frames(15);
    EXPECT_EQ(CurrentNumber(), -1);
    // Running() joins verb and first word with a space, hence the trailing space for a probe
    // without words.
    EXPECT_EQ(Running(), "probe ");
}

TEST_F(ContentBoxTest, ScrollShowsThePiecesFoundSoFar) {
    // Counts the triangle calls of a single draw. The calls are cleared first, and the results are
    // compared with a draw that shows no pieces, so what the box draws besides them cancels out.
    const auto piecesDrawn = [&](int puzzleState, int node) {
        state.setTag(u"node1_puzzlestate", puzzleState);
        state.setTag(u"current_node", node);
        device.ClearCalls();
        boxes->draw();
        return device.CallsOf(RecordedCallKind::DrawTriangles).size();
    };
    boxes->openBox(15, u"scroll");
    Frames(15);
    const std::size_t none = piecesDrawn(3, 1);
    // At node 1 state 3 shows nothing, 4 one piece and 6 all three. At node 2 all three show even
    // with state 0.
    EXPECT_EQ(piecesDrawn(4, 1), none + 1);
    EXPECT_EQ(piecesDrawn(6, 1), none + 3);
    EXPECT_EQ(piecesDrawn(0, 2), none + 3);
}

TEST_F(ContentBoxTest, CipherSheetTellsItsStoryOnceWhenLaidInPlace) {
    boxes->openBox(15, u"amletter3");
    const auto& letter = dynamic_cast<const LetterBox&>(*boxes->current());
    g_app.mouseX = 300, g_app.mouseY = 300;
    Frames(15);
    EXPECT_FALSE(letter.cipherPlaced());
    g_app.mouseX = 466, g_app.mouseY = 191;  // 7.8 pixels away
    Frames(1);
    EXPECT_TRUE(letter.cipherPlaced());
    EXPECT_EQ(state.getTag(u"amletter3_cipher"), 0);
    // Frames updates the box before the queue, so the story queued on placing has already had one
    // queue update here, and its leading wait is still pending.
    ASSERT_EQ(queue.commands().size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(queue.commands().front().verb), "wait");
    g_app.mouseX = 480;
    Frames(1);
    g_app.mouseX = 460;
    Frames(1);
    // The count can only stay at 2 while that wait lasts; the three single frames since the sheet
    // was placed add up to just 0.06 seconds.
    EXPECT_EQ(queue.commands().size(), 2u) << "no second story was queued";
}

TEST_F(ContentBoxTest, HelpPagesWrapAndCreditsHideThePaging) {
    boxes->openBox(17, u"hintlose");
    auto& help = dynamic_cast<HelpBox&>(*boxes->current());
    EXPECT_TRUE(help.text.empty());
    Frames(15);
    const auto click = [&](int button) {
        const HitRect r = help.buttonRects[button];
        boxes->mouseDown(r.left + 1, r.top + 1);
    };
    // Only the picture shown is loaded.
    const auto shown = [&] {
        return help.shownPicture() ? Utf16ToUtf8(help.shownPicture()->name) : std::string();
    };
    EXPECT_EQ(shown(), "interface\\help_back1.jpg");
    click(HelpBox::kNext);
    EXPECT_EQ(shown(), "interface\\help_back2.jpg");
    // Three clicks in all lead from page 0 through 1 and 2 back to 0, and one step back from there
    // wraps to 2.
    for (int i = 0; i < 2; ++i) click(HelpBox::kNext);
    EXPECT_EQ(help.page(), 0);
    click(HelpBox::kPrevious);
    EXPECT_EQ(help.page(), 2);
    EXPECT_EQ(shown(), "interface\\help_back3.jpg");
    click(HelpBox::kCredits);
    EXPECT_TRUE(help.creditsMode());
    EXPECT_EQ(shown(), "interface\\credits_back.jpg");
    click(HelpBox::kNext);
    EXPECT_EQ(help.page(), 2) << "paging does not react in credits mode";
    EXPECT_EQ(help.hitTest(help.buttonRects[HelpBox::kNext].left + 1,
                           help.buttonRects[HelpBox::kNext].top + 1),
              -1);
    // Leaving the credits returns to the page held before, which is why the third help picture is
    // expected again.
    click(HelpBox::kCredits);
    EXPECT_FALSE(help.creditsMode());
    EXPECT_EQ(shown(), "interface\\help_back3.jpg");
    // 27 is the Escape character. The request to close is visible at once, before another frame
    // runs.
    boxes->keyChar(27);
    EXPECT_TRUE(boxes->closeRequested());
}

}  // namespace
