// Object records: counted fields, defaults of records cut short, the scale marker, lists, the
// polygon, chunks that are absent, and the round trip of the writer's output.
#include <gtest/gtest.h>

#include <functional>

#include "support/SceneCoreSupport.h"

namespace {

// Writes only the first `limit` fields of the common record (as an older writer did), and every
// chunk whole.
class FirstFieldsWriter final : public RecordVisitor {
public:
    // The limit counts stored fields, not bytes: a long text or a whole list takes one place, a
    // position takes three.
    FirstFieldsWriter(ByteWriter& out, std::size_t limit) : writer_(out), limit_(limit) {}

    bool IsReading() const override { return false; }
    bool NextFieldIsStored() const override { return false; }
    void ObjectTag(KindTag kind) override { writer_.ObjectTag(kind); }
    // Counting starts here, so the kind tag written before it takes no place. The count is not
    // reset, so one writer serves one record.
    void BeginCommonRecord() override {
        common_ = true;
        writer_.BeginCommonRecord();
    }
    // The first chunk ends the limited part. With common_ false, Keep lets the fields of the chunk
    // through whatever the limit.
    bool BeginChunk(KindTag tag) override {
        common_ = false;
        return writer_.BeginChunk(tag);
    }
    void EndBlock() override { writer_.EndBlock(); }
    // A dropped field never reaches writer_, so it adds neither bytes nor a place in the stored
    // count. The record stays consistent, merely shorter; the other overloads work the same way.
    void Field(const char* n, std::int16_t& v) override {
        if (Keep()) writer_.Field(n, v);
    }
    void Field(const char* n, std::int32_t& v) override {
        if (Keep()) writer_.Field(n, v);
    }
    void Field(const char* n, std::uint32_t& v) override {
        if (Keep()) writer_.Field(n, v);
    }
    void Field(const char* n, float& v) override {
        if (Keep()) writer_.Field(n, v);
    }
    void Field(const char* n, bool& v) override {
        if (Keep()) writer_.Field(n, v);
    }
    // A list takes one place however many entries it has, so it is kept or dropped whole.
    void Field(const char* n, ObjectEntryList& v) override {
        if (Keep()) writer_.Field(n, v);
    }
    void Field(const char* n, PolygonPoints& v) override {
        if (Keep()) writer_.Field(n, v);
    }
    // For a dropped text the result is false and writer_ is not called.
    bool TextField(const char* n, std::size_t units, WString& value) override {
        return Keep() && writer_.TextField(n, units, value);
    }
    using RecordVisitor::Field;

private:
    // The count is compared before it is raised: with a limit of 3 the fields numbered 0, 1 and 2
    // pass and the next is dropped. Outside the common record the count does not move.
    bool Keep() { return !common_ || seen_++ < limit_; }

    // The real writer does the encoding, so fields that pass have the same bytes as in a full
    // record.
    RecordWriter writer_;
    std::size_t limit_;
    std::size_t seen_ = 0;
    bool common_ = false;
};

// The result is a valid record whose stored count equals the limit, as long as the object has at
// least that many common fields.
std::vector<std::uint8_t> SaveFirstFields(SceneObject& object, std::size_t limit) {
    ByteWriter out;
    FirstFieldsWriter writer(out, limit);
    object.Save(writer);
    return out.bytes();
}

// The values of every common field, set on an object by FillCommonFields.
struct CommonFields {
    // The brace lists below fill these members by position, so adding or moving one means changing
    // both lists. Two neighbours of the same type that are swapped would still compile.
    const char16_t* name;
    const char16_t* description;
    // The types are taken from SceneObject, so a changed field type there carries over to this
    // table.
    decltype(SceneObject::reserved1) reserved1;
    decltype(SceneObject::position) position;
    decltype(SceneObject::rotation) rotation;
    decltype(SceneObject::diffuse) diffuse;
    decltype(SceneObject::ambient) ambient;
    decltype(SceneObject::specular) specular;
    decltype(SceneObject::emissive) emissive;
    decltype(SceneObject::power) power;
    decltype(SceneObject::reserved2) reserved2;
    decltype(SceneObject::hitRect) hitRect;
    const char16_t* defaultEvent;
    const char16_t* descriptionCondition;
    const char16_t* descriptionText;
    const char16_t* eventCondition;
    const char16_t* eventText;
    decltype(SceneObject::scale) scale;
    decltype(SceneObject::reserved4) reserved4;
    const char16_t* visibilityCondition;
    decltype(SceneObject::reserved3) reserved3;
    bool locked;
    const char16_t* soundFile;
    decltype(SceneObject::soundStartFrame) soundStartFrame;
    decltype(SceneObject::sortingZ) sortingZ;
    decltype(SceneObject::defaultCursor) defaultCursor;
    const char16_t* cursorCondition;
    const char16_t* cursorText;
    std::vector<std::pair<std::int32_t, std::int32_t>> polygon;
};

// Sets every common field; the flags useAlpha, ignoreWhenClicking, soundLoop and hasZPriority
// all become true.
void FillCommonFields(SceneObject& object, const CommonFields& v) {
    object.name.assign(v.name);
    object.defaultDescription.assign(v.description);
    object.useAlpha = true;
    object.reserved1 = v.reserved1;
    object.position = v.position;
    object.rotation = v.rotation;
    object.diffuse = v.diffuse;
    object.ambient = v.ambient;
    object.specular = v.specular;
    object.emissive = v.emissive;
    object.power = v.power;
    object.reserved2 = v.reserved2;
    object.hitRect = v.hitRect;
    object.defaultEvent.assign(v.defaultEvent);
    // The Add calls append, so the object should be fresh: a second fill would give two entries in
    // each list and twice the polygon points.
    object.AddDescription(v.descriptionCondition, v.descriptionText);
    object.AddEvent(v.eventCondition, v.eventText);
    object.scale = v.scale;
    object.reserved4 = v.reserved4;
    object.visibilityCondition.assign(v.visibilityCondition);
    object.reserved3 = v.reserved3;
    object.locked = v.locked;
    object.ignoreWhenClicking = true;
    object.soundFile.assign(v.soundFile);
    object.soundLoop = true;
    object.soundStartFrame = v.soundStartFrame;
    object.sortingZ = v.sortingZ;
    object.defaultCursor = v.defaultCursor;
    object.AddCursor(v.cursorCondition, v.cursorText);
    // The points are added without building a region, so a region found after loading was made by
    // the load.
    for (auto [x, y] : v.polygon) object.AddPolygonPoint(x, y);
    object.hasZPriority = true;
}

// A picture with every field away from its default.
std::unique_ptr<SceneObject> FilledPicture() {
    auto object = PlainObject(kTagObject2D, kPictureGroups);
    // Rotation is not among the stored groups of a picture, so the object's own value is passed
    // back unchanged; specular and emissive also keep theirs. locked is false on purpose, because
    // a record cut before that field loads as true.
    FillCommonFields(*object, {u"scenes\\hall\\door.png",
                               u"A door",
                               7,
                               {10.5f, 20, 30},
                               object->rotation,
                               {0.5f, 0.25f, 0.125f, 1},
                               {0.1f, 0.2f, 0.3f, 1},
                               object->specular,
                               object->emissive,
                               3,
                               4,
                               {1, 2, 300, 400},
                               u"scene hall",
                               u"tag a",
                               u"desc",
                               u"use key",
                               u"say yes",
                               {2, 3, 4},
                               99,
                               u"!tag gone",
                               5,
                               false,
                               u"sounds\\door.wav",
                               6,
                               8,
                               9,
                               u"",
                               u"12",
                               {{0, 0}, {50, 0}, {0, 50}}});
    return object;
}

// The four tag bytes come first, then the field count as 16 bits with the low byte first: 44 is
// stored as 2C 00.
std::uint16_t StoredCount(const std::vector<std::uint8_t>& record) {
    return std::uint16_t(record[4] | (record[5] << 8));
}

TEST(SceneRecord, WritersStoreTheFieldCountsOfTheirGroups) {
    auto picture = FilledPicture();
    // The common record has 31 fields in any group, and the material adds 13: three parts for each
    // of four colours, and the power. That makes 44.
    EXPECT_EQ(StoredCount(SaveRecord(*picture)), 44);
    auto particles = PlainObject(kTagParticleSystem, kParticleGroups);
    // Particles store the three rotation angles and no material: 31 + 3 = 34.
    EXPECT_EQ(StoredCount(SaveRecord(*particles)), 34);
    auto everything = PlainObject(kTagObject2D, kPictureGroups | kGroupRotation);
    // With both groups the count is 31 + 13 + 3 = 47.
    EXPECT_EQ(StoredCount(SaveRecord(*everything)), 47);
}

// The common record byte by byte, in the order and encodings of the format, for the groups of
// the 2D kinds and for those of the particle system.
TEST(SceneRecord, CommonRecordBytesFollowTheLayout) {
    const struct {
        KindTag kind;
        // The tag characters stand in the file in reverse order, so 2DOB is written as BOD2.
        const char* tagBytes;
        std::uint32_t groups;
        std::uint16_t count;
    } cases[] = {{kTagObject2D, "BOD2", kPictureGroups, 44},
                 {kTagParticleSystem, "TRAP", kParticleGroups, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tagBytes);
        auto object = PlainObject(c.kind, c.groups);
        // The alphas are 0.75 here, away from the default of 1, so an alpha that was written or
        // read by mistake would show up.
        FillCommonFields(*object, {u"n",
                                   u"d",
                                   11,
                                   {1, 2, 3},
                                   {4, 5, 6},
                                   {0.5f, 0.25f, 0.125f, 0.75f},
                                   {7, 8, 9, 0.75f},
                                   {10, 11, 12, 0.75f},
                                   {13, 14, 15, 0.75f},
                                   16,
                                   12,
                                   {-1, 2, 300, 400},
                                   u"e",
                                   u"dc",
                                   u"dt",
                                   u"ec",
                                   u"et",
                                   {17, 18, 19},
                                   20,
                                   u"v",
                                   21,
                                   true,
                                   u"s",
                                   -22,
                                   23,
                                   24,
                                   u"cc",
                                   u"5",
                                   {{-7, 8}, {9, -10}}});

        LayoutBytes want;
        // A text takes its full width of 16-bit units whatever its length, and a flag takes 32
        // bits: the 1 is useAlpha, the 11 reserved1.
        want.Chars(c.tagBytes).U16(c.count).Text(256, "n").Text(256, "d").U32(1).U32(11);
        want.F32(1).F32(2).F32(3);
        // A group that the kind lacks leaves no gap; the next field follows directly.
        if (c.groups & kGroupRotation) want.F32(4).F32(5).F32(6);
        // Each colour gives three floats without its alpha, and the 16 at the end is the power.
        if (c.groups & kGroupMaterial) {
            for (float v : {0.5f, 0.25f, 0.125f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f,
                            14.0f, 15.0f, 16.0f})
                want.F32(v);
        }
        want.U32(12).U32(std::uint32_t(-1)).U32(2).U32(300).U32(400);
        // A list is a 16-bit entry count followed by the entries, each a condition of 256 units
        // and a text of 512.
        want.Text(512, "e").U16(1).Text(256, "dc").Text(512, "dt").U16(1).Text(256, "ec").Text(
            512, "et");
        // The scale is split: x comes first, then reserved4 and the visibility condition, and then
        // y and z. A record can therefore end with x stored and the other two absent.
        want.F32(17)
            .F32(20)
            .Text(256, "v")
            .F32(18)
            .F32(19)
            .U32(21)
            .U32(1)
            .U32(1)
            .Text(256, "s")
            .U32(1);
        // The start frame is a signed 16-bit value, so -22 is stored as 65514 and has to come back
        // negative. The default cursor is 16 bits wide as well, while sortingZ between them is a
        // float.
        want.U16(std::uint16_t(-22)).F32(23).U16(24).U16(1).Text(256, "cc").Text(512, "5");
        // The polygon is a 16-bit point count and then x and y as 32-bit values, negative ones
        // included. The final 1 is hasZPriority.
        want.U16(2).U32(std::uint32_t(-7)).U32(8).U32(9).U32(std::uint32_t(-10)).U32(1);

        EXPECT_EQ(SaveRecord(*object), want.bytes);
        auto loaded = PlainObject(c.kind, c.groups);
        std::size_t end = 0;
        LoadRecord(*loaded, want.bytes, &end);
        // The reader stops exactly at the end, so it took the same fields and widths as the
        // writer.
        EXPECT_EQ(end, want.bytes.size());
        // The picture does not store its rotation, so the loaded object keeps 0 although the
        // source had a roll of 6.
        EXPECT_EQ(loaded->rotation.roll, c.groups & kGroupRotation ? 6.0f : 0.0f);
        EXPECT_EQ(loaded->diffuse.a, 1.0f);  // the alphas are never stored
        EXPECT_EQ(loaded->soundStartFrame, -22);
        EXPECT_EQ(loaded->polygonPointCount, 2);
        EXPECT_EQ(SaveRecord(*loaded), want.bytes);
    }
}

TEST(SceneRecord, RoundTripKeepsEveryStoredField) {
    auto original = FilledPicture();
    const auto bytes = SaveRecord(*original);
    auto loaded = PlainObject(kTagObject2D, kPictureGroups);
    std::size_t end = 0;
    LoadRecord(*loaded, bytes, &end);
    EXPECT_EQ(end, bytes.size());
    // Comparing the bytes of a second save covers the stored fields without naming them one by
    // one.
    EXPECT_EQ(SaveRecord(*loaded), bytes);
    EXPECT_EQ(loaded->polygonPointCount, 3);
    // The source had points but no region, so loading builds it.
    EXPECT_TRUE(loaded->polygonRegion);
    EXPECT_FALSE(loaded->locked);  // stored false wins over the default of cut records
}

// The record cases: a common record cut after c fields, or with particular stored values.
TEST(SceneRecord, CutRecordsKeepTheirDefaults) {
    struct Case {
        const char* name;
        // How many common fields the record keeps; 44 is the whole record of a picture.
        std::size_t fields;
        // Changes the source before it is saved; null leaves the filled picture as it is.
        std::function<void(SceneObject&)> prepare;
        std::function<void(const SceneObject&)> check;
    } cases[] = {
        {"c = 3: name, description and useAlpha", 3, nullptr,
         [](const SceneObject& o) {
             EXPECT_EQ(o.name.view(), u"scenes\\hall\\door.png");
             EXPECT_TRUE(o.useAlpha);
             // The source holds 7, but reserved1 is the fourth field and was cut, so the default
             // of 1 stays.
             EXPECT_EQ(o.reserved1, 1u);
             // The source is not locked. The true comes from the default for records that end
             // before the field.
             EXPECT_TRUE(o.locked);
             EXPECT_EQ(o.scale.x, 1.0f);
             EXPECT_EQ(o.scale.y, 1.0f);
             EXPECT_EQ(o.scale.z, 1.0f);
             EXPECT_TRUE(o.hitRect.IsEmpty());
             EXPECT_EQ(o.position.z, 0.0f);
             EXPECT_TRUE(o.events.empty());
         }},
        {"c = 29 ends after scale x", 29, nullptr,
         [](const SceneObject& o) {
             // Scale x is field 29: 20 fields up to the power, reserved2, four for the rectangle,
             // the default event and two lists come before it.
             EXPECT_EQ(o.scale.x, 2.0f);
             // The source has 3 and 4 for y and z. They were cut, so both take the stored x of 2
             // and the object is scaled evenly.
             EXPECT_EQ(o.scale.y, 2.0f);
             EXPECT_EQ(o.scale.z, 2.0f);
             // The default, not the 99 of the source, because this field comes right after scale
             // x.
             EXPECT_EQ(o.reserved4, 2000.0f);
             EXPECT_EQ(o.events.size(), 1u);
             EXPECT_TRUE(o.locked);
         }},
        {"c = 28 ends before scale x", 28, nullptr,
         [](const SceneObject& o) {
             // Without a stored x there is nothing to spread, so the scale stays at 1.
             EXPECT_EQ(o.scale.x, 1.0f);
             EXPECT_EQ(o.scale.y, 1.0f);
         }},
        {"a stored scale y of -1.0 becomes scale x", 44,
         [](SceneObject& o) {
             // A y of -1.0 is a marker and not a real scale: loading replaces it with x, here 2.5.
             // A stored z of 4 is kept.
             o.scale = {2.5f, -1.0f, 4};
         },
         [](const SceneObject& o) {
             EXPECT_EQ(o.scale.y, 2.5f);
             EXPECT_EQ(o.scale.z, 4.0f);
         }},
        {"c = 0 reads nothing, not even the locked default", 0, nullptr,
         [](const SceneObject& o) {
             EXPECT_TRUE(o.name.empty());
             // With three fields the locked default was applied, with none it is not: the object
             // keeps the false it was created with.
             EXPECT_FALSE(o.locked);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh source for each case keeps the change made by one prepare out of the next.
        auto source = FilledPicture();
        if (c.prepare) c.prepare(*source);
        const auto bytes = SaveFirstFields(*source, c.fields);
        EXPECT_EQ(StoredCount(bytes), c.fields);
        auto loaded = PlainObject(kTagObject2D, kPictureGroups);
        std::size_t end = 0;
        LoadRecord(*loaded, bytes, &end);
        // The load ends at the last byte, so the missing fields were not taken from what follows
        // the common record.
        EXPECT_EQ(end, bytes.size());
        c.check(*loaded);
    }
}

TEST(SceneRecord, LockedDefaultDependsOnTheKind) {
    for (KindTag kind : {kTagObject2D, kTagAnimation2D, kTagHiddenItem, kTagBink, kTagHotspot}) {
        SCOPED_TRACE(TagText(kind));
        auto source = PlainObject(kind, kPictureGroups);
        // Three fields end well before locked, so the loaded value is the default for the kind:
        // false for a hotspot, true for the other four.
        const auto bytes = SaveFirstFields(*source, 3);
        auto loaded = PlainObject(kind, kPictureGroups);
        LoadRecord(*loaded, bytes);
        EXPECT_EQ(loaded->locked, kind != kTagHotspot);
    }
}

TEST(SceneRecord, DamagedCountsStopWhereTheDataEnds) {
    // A record that claims 44 fields, whose description list claims 32767 entries and then ends.
    auto source = FilledPicture();
    // Field 27 is the description list, so the record ends with its one entry and the list can be
    // found by counting back from the end.
    auto bytes = SaveFirstFields(*source, 27);
    // The count of 27 fits in the low byte and the high byte is already zero, so changing this one
    // byte makes it 44.
    bytes[4] = 44;
    // An entry takes 256 + 512 units of two bytes, which is 1536, and the count before it two
    // more.
    const std::size_t listCount = bytes.size() - (2 + 1536);  // the i16 before the one entry
    // With the low byte first, FF 7F reads as 32767, the largest signed 16-bit value.
    bytes[listCount] = 0xFF;
    bytes[listCount + 1] = 0x7F;
    // Of the 1536 bytes of the entry 836 remain: the 512 of the condition and 324 of the 1024 that
    // the text needs.
    bytes.resize(bytes.size() - 700);  // cut inside the entry
    auto loaded = PlainObject(kTagObject2D, kPictureGroups);
    std::size_t end = 0;
    LoadRecord(*loaded, bytes, &end);
    // The condition of the first entry could be read, its text could not: one entry, no more.
    EXPECT_EQ(loaded->descriptions.size(), 1u);
    EXPECT_EQ(loaded->descriptions[0].condition.view(), u"tag a");
    // A text that is cut short stays empty; the part that was there is not kept.
    EXPECT_TRUE(loaded->descriptions[0].text.empty());
    EXPECT_LE(end, bytes.size());  // later fields took whatever bytes were left
}

TEST(SceneRecord, TextsThatFillTheirFieldAreTerminatedByTheReader) {
    ByteWriter out;
    // The field is filled to its last unit, so there is no terminator in the data to stop at.
    for (int i = 0; i < 256; ++i) out.WriteU16(u'x');
    ByteReader in(out.bytes());
    WString text;
    ASSERT_TRUE(in.ReadText(256, text));
    EXPECT_EQ(text.size(), 256u);
    // A fixed string of 256 units keeps one for its terminator, so the last character is dropped
    // and 255 remain.
    FixedWString<256> field(text);
    EXPECT_EQ(field.size(), 255u);
}

}  // namespace
