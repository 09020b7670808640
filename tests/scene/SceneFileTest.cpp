// Scene files: the scene's own records, object records through the factory, damaged files.
#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "support/SceneCoreSupport.h"

namespace {

using Problem = SceneFileProblem;

// Builds scene files by hand, so that tests can produce orders and damage that WriteSceneFile
// would not. Each method appends to the same buffer and returns the builder for chaining; `out`
// stays open for tests that write single fields themselves.
struct SceneBytes {
    ByteWriter out;
    SceneBytes& Tag(KindTag tag) {
        out.WriteU32(tag);
        return *this;
    }
    // The text takes a fixed number of 16-bit units whatever its length: 256 units are 512 bytes,
    // so the whole record is 516 bytes with its tag.
    SceneBytes& Text(KindTag tag, std::size_t units, WStringView text) {
        out.WriteU32(tag);
        out.WriteText(units, text);
        return *this;
    }
    // One tag and one count stand before all the entries; in each entry the condition precedes the
    // path.
    SceneBytes& Music(std::initializer_list<std::pair<WStringView, WStringView>> entries) {
        out.WriteU32(kRecordMusic);
        out.WriteI16(std::int16_t(entries.size()));
        for (const auto& [condition, path] : entries) {
            out.WriteText(256, condition);
            out.WriteText(256, path);
        }
        return *this;
    }
    // Save writes the object's tag itself, so none is added here.
    SceneBytes& Object(SceneObject& object) {
        RecordWriter writer(out);
        object.Save(writer);
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return out.bytes(); }
};

// Fills the given scene in place and returns only the problems. The scene is not emptied first by
// this helper, which lets a test read a second file into a scene that is already full.
std::vector<Problem> Read(Scene& scene, const std::vector<std::uint8_t>& bytes) {
    std::vector<Problem> problems;
    ReadSceneFile(scene, bytes, &problems);
    return problems;
}

TEST(SceneFile, WriterOutputReadsBackToTheSameBytes) {
    Scene scene;
    scene.name.assign(u"hall.hm2");
    scene.screenType.assign(u"level hall 2");
    // The four flags get different values, so two swapped fields would show, and 2 and 3 would be
    // lost if a flag were reduced to true or false. Zero for showInterface differs from its
    // default of 1.
    scene.showInterface = 0;
    scene.outdoor = 1;
    scene.simulateNight = 2;
    scene.neverNight = 3;
    scene.sceneEvents.Add(u"!tag hall_seen", u"tag hall_seen 1, cluebox 3");
    scene.music.Add(u"", u"sound\\music\\hall.mp3");
    // CreateObject also puts the object into the scene's list, so it is written with the scene
    // without a separate append.
    auto* picture = static_cast<Object2D*>(scene.objects->CreateObject(kTagObject2D));
    ASSERT_NE(picture, nullptr);
    picture->name.assign(u"scenes\\hall\\back.jpg");
    picture->scrollDirection = kScrollRight;
    picture->rotation.roll = 0.5f;

    ByteWriter first;
    WriteSceneFile(scene, first);
    Scene loaded;
    EXPECT_TRUE(Read(loaded, first.bytes()).empty());
    EXPECT_EQ(loaded.name.view(), u"hall.hm2");
    EXPECT_EQ(loaded.screenType.view(), u"level hall 2");
    EXPECT_EQ(loaded.neverNight, 3);
    ASSERT_EQ(loaded.objects->size(), 1u);
    EXPECT_EQ((*loaded.objects)[0]->kind, kTagObject2D);
    ByteWriter second;
    WriteSceneFile(loaded, second);
    // Comparing the second writing with the first covers every written field, including those not
    // checked one by one above, such as the scroll direction and the roll.
    EXPECT_EQ(second.bytes(), first.bytes());
}

TEST(SceneFile, SceneRecordsRepeatAndMergeInFileOrder) {
    SceneBytes file;
    // A repeated text record replaces the earlier value, while a repeated music record adds to the
    // list: one entry and then two give three, in file order.
    file.Music({{u"", u"sound\\music\\a.mp3"}})
        .Text(kRecordScreenType, 32, u"map")
        .Music({{u"tag x", u"sound\\b.wav"}, {u"", u"sound\\c.wav"}})
        .Text(kRecordScreenType, 32, u"plain")
        .Tag(kRecordDone);
    Scene scene;
    EXPECT_TRUE(Read(scene, file.bytes()).empty());
    EXPECT_TRUE(scene.name.empty());  // no 'SCEN'
    EXPECT_EQ(scene.screenType.view(), u"plain");
    ASSERT_EQ(scene.music.size(), 3u);
    EXPECT_EQ(scene.music[0].text.view(), u"sound\\music\\a.mp3");
    EXPECT_EQ(scene.music[1].condition.view(), u"tag x");
    EXPECT_EQ(scene.music[2].text.view(), u"sound\\c.wav");
    // No record sets this flag, so the default stays.
    EXPECT_EQ(scene.showInterface, 1);
}

TEST(SceneFile, DamagedFilesEndSafely) {
    Object2D picture;
    picture.name.assign(u"scenes\\a.png");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t objects;
        WStringView sceneName;
        std::vector<Problem::Kind> problems;
    };
    std::vector<Case> cases;
    {
        SceneBytes f;
        // The picture record is complete, so the object is kept although the file stops without
        // its end tag.
        f.Text(kRecordSceneName, 256, u"cut.hm2").Object(picture);
        cases.push_back({"ends before DONE", f.bytes(), 1, u"cut.hm2", {Problem::Kind::NoDone}});
    }
    {
        SceneBytes f;
        f.Text(kRecordSceneName, 256, u"cut.hm2");
        auto bytes = f.bytes();
        // Of 516 bytes 506 remain. The seven letters of the name are still whole and only the rest
        // of the fixed field is short, yet the name must not be taken over.
        bytes.resize(bytes.size() - 10);  // inside the name: the record keeps the empty default
        cases.push_back({"ends inside a record", bytes, 0, u"", {Problem::Kind::NoDone}});
    }
    {
        SceneBytes f;
        // Neither tag has a body here. Dropping just the four bytes of each brings the reader to
        // the scene name; skipping more would lose it. kTagBink is reported as unknown like ZZZZ.
        f.Tag(FourCC("ZZZZ"))
            .Tag(kTagBink)
            .Text(kRecordSceneName, 256, u"after.hm2")
            .Tag(kRecordDone);
        cases.push_back({"unknown tags are dropped four bytes at a time",
                         f.bytes(),
                         0,
                         u"after.hm2",
                         {Problem::Kind::UnknownTag, Problem::Kind::UnknownTag}});
    }
    { cases.push_back({"empty data", {}, 0, u"", {Problem::Kind::NoDone}}); }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const auto problems = Read(scene, c.bytes);
        EXPECT_EQ(scene.objects->size(), c.objects);
        EXPECT_EQ(scene.name.view(), c.sceneName);
        // The counts must agree before the loop indexes both lists.
        ASSERT_EQ(problems.size(), c.problems.size());
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(problems[i].kind, c.problems[i]);
    }
}

TEST(SceneFile, ACutPictureRecordWithoutChunkLeavesTheNextRecordInPlace) {
    SceneBytes f;
    f.Tag(kTagObject2D);
    f.out.WriteU16(3);
    f.out.WriteText(256, u"scenes\\a.png");
    f.out.WriteText(256, u"A");
    f.out.WriteU32(1);
    // The scene name's tag stands where the picture's chunk could begin. The picture must leave
    // those four bytes unread, or the scene reader would start inside the name and the name would
    // be lost.
    f.Text(kRecordSceneName, 256, u"after.hm2").Tag(kRecordDone);
    Scene scene;
    // A picture without its chunk is accepted, not reported as a problem.
    EXPECT_TRUE(Read(scene, f.bytes()).empty());
    EXPECT_EQ(scene.name.view(), u"after.hm2");
    ASSERT_EQ(scene.objects->size(), 1u);
    const auto* picture = dynamic_cast<const Object2D*>((*scene.objects)[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->useAlpha);
    EXPECT_TRUE(picture->locked);
    EXPECT_EQ(picture->scale.y, 1.0f);
    EXPECT_TRUE(picture->hitRect.IsEmpty());
    EXPECT_EQ(picture->scrollDirection, kScrollNone);
    EXPECT_EQ(picture->scalingFilter, kFilterPoint);
}

TEST(SceneFile, ReportsWhereTheProblemIs) {
    SceneBytes f;
    f.Text(kRecordSceneName, 256, u"x.hm2").Tag(FourCC("ABCD"));
    Scene scene;
    const auto problems = Read(scene, f.bytes());
    ASSERT_EQ(problems.size(), 2u);
    // The offset is that of the tag's first byte: 4 bytes of tag and 512 of name come before it.
    // The missing end is reported at the end of the data, four bytes later.
    EXPECT_EQ(problems[0].offset, 4u + 512u);
    EXPECT_EQ(problems[0].tag, FourCC("ABCD"));
    EXPECT_EQ(problems[1].kind, Problem::Kind::NoDone);
    EXPECT_EQ(problems[1].offset, f.bytes().size());
}

TEST(SceneFile, RecordsPastTheObjectLimitAreNotCreated) {
    SceneBytes f;
    Object2D picture;
    // The loop runs to the limit inclusive, which writes one record too many.
    for (std::size_t i = 0; i <= SceneObjectList::kMaxObjects; ++i) f.Object(picture);
    f.Tag(kRecordDone);
    Scene scene;
    const auto problems = Read(scene, f.bytes());
    EXPECT_EQ(scene.objects->size(), SceneObjectList::kMaxObjects);
    // Only the first problem is checked; what the reader reports after the refused record is left
    // open.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].kind, Problem::Kind::ObjectLimit);
    // All the records have the same length, and the division drops the four bytes of the end tag.
    // With records of 100 bytes and a limit of 9, 1004 / 10 * 9 gives 900, where the tenth record
    // starts.
    EXPECT_EQ(problems[0].offset,
              f.bytes().size() / (SceneObjectList::kMaxObjects + 1) * SceneObjectList::kMaxObjects);

    // Once the scene is full, every further tag meets the limit, a tag of no kind as well.
    std::vector<std::u16string> traces;
    // Set only after the first read, so that its traces are not counted.
    SetTraceSink([&](WStringView line) { traces.emplace_back(line); });
    SceneBytes more;
    more.Tag(FourCC("ZZZZ")).Tag(kRecordDone);
    // Reads into the same full scene. The trace names the object limit while the reported problem
    // is still the unknown tag; the end tag adds neither.
    const auto moreProblems = Read(scene, more.bytes());
    // The sink refers to the local list, so it must be taken away before the test returns, or a
    // later trace would write to a dead object.
    SetTraceSink({});
    EXPECT_EQ(traces,
              std::vector<std::u16string>{u"CRITICAL ERROR - Max objects per scene exceeded"});
    ASSERT_EQ(moreProblems.size(), 1u);
    EXPECT_EQ(moreProblems[0].kind, Problem::Kind::UnknownTag);
}

// The scene's own records byte by byte: the tags' bytes read backwards, texts of 256 and 32
// units, u16 flags, i16 counts and entries of 256 + 512 and 256 + 256 units.
TEST(SceneFile, SceneRecordBytesFollowTheLayout) {
    Scene scene;
    scene.name.assign(u"hall.hm2");
    scene.screenType.assign(u"plain");
    scene.showInterface = 0;
    scene.outdoor = 1;
    scene.simulateNight = 2;
    scene.neverNight = -1;
    scene.sceneEvents.Add(u"tag a", u"say b");
    scene.music.Add(u"", u"sound\\m.wav");
    scene.music.Add(u"tag c", u"sound\\n.wav");

    // The expected bytes are spelled out because a round trip alone would still pass if writer and
    // reader shared the same wrong layout.
    LayoutBytes want;
    want.Chars("NECS").Text(256, "hall.hm2");
    want.Chars("ZZUP").Text(32, "plain");
    want.Chars("WOHS").U16(0).Chars("DTUO").U16(1).Chars("EKAF").U16(2).Chars("TNVN").U16(0xFFFF);
    want.Chars("TNVE").U16(1).Text(256, "tag a").Text(512, "say b");
    want.Chars("CSUM")
        .U16(2)
        .Text(256, "")
        .Text(256, "sound\\m.wav")
        .Text(256, "tag c")
        .Text(256, "sound\\n.wav");
    want.Chars("ENOD");

    ByteWriter out;
    WriteSceneFile(scene, out);
    EXPECT_EQ(out.bytes(), want.bytes);
    Scene loaded;
    // Reads the spelled-out bytes and not the writer's, so the reader is held to the layout on its
    // own. The flag stored as 0xFFFF has to come back as -1, not 65535.
    EXPECT_TRUE(Read(loaded, want.bytes).empty());
    EXPECT_EQ(loaded.neverNight, -1);
    ASSERT_EQ(loaded.music.size(), 2u);
    EXPECT_EQ(loaded.music[1].condition.view(), u"tag c");
    ASSERT_EQ(loaded.sceneEvents.size(), 1u);
    EXPECT_EQ(loaded.sceneEvents[0].text.view(), u"say b");
}

}  // namespace
