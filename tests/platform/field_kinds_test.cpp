// Field types beyond the plain values: texts that template copies share, enumerations read from their name tables, lists of any
// field type (references into a template remapped in its copies), small structs of fields.
#include <gtest/gtest.h>

#include "platform/public/components/audio_source.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {

// A card of an offer, as a level designer would list them.
struct Slot {
    ObjectRef at;
    int cap = 4;
    float weight = 1;
    // The order of these calls is the order the fields print in and the order an unknown-field
    // message lists them, as in "expected at, cap or weight".
    static void Fields(StructFields<Slot>& f) {
        f.Field("at", &Slot::at).Field("cap", &Slot::cap).Field("weight", &Slot::weight);
    }
};

// Holds one list of each kind the tests need: component, object and template references, structs
// and plain vectors. A struct outside any list lets the two struct cases be told apart.
class Roster : public Component {
    EMBER_COMPONENT(Roster)
    std::vector<Ref<Probe>> probes;
    std::vector<ObjectRef> objects;
    // Unlike the object and component references above, one of these that names the template it is
    // stored in still names that template in every copy.
    std::vector<TemplateRef> spawns;
    std::vector<Slot> slots;
    std::vector<Vec2> points;
    Slot single;

    // The list must have an element, since at(0) throws on an empty one. An element that is itself
    // an empty reference gets past at() and is caught by the arrow.
    void CountFirst() { probes.at(0)->Count(); }
};

// These strings are the keys the scene data uses, and they come back in the problem paths, so
// renaming one breaks both the JSON and the expected messages below.
EMBER_REFLECT(Roster) {
    type.Field("probes", &Roster::probes)
        .Field("objects", &Roster::objects)
        .Field("spawns", &Roster::spawns)
        .Field("slots", &Roster::slots)
        .Field("points", &Roster::points)
        .Field("single", &Roster::single)
        .Method("CountFirst", &Roster::CountFirst);
}

namespace {

// The field is looked up by its registered name and printed through its codec, the same text a
// scenario's `get` shows. The lookup is dereferenced unchecked, so the name must be registered.
std::string Print(Component& c, const char* field) {
    const FieldInfo& f = *c.Type().FindField(field);
    return f.codec->print(f.address(c));
}

// --- Enumerations ---------------------------------------------------------------------------------

struct ChoiceCase {
    const char* type;
    const char* field;
    const char* good;      // a valid name other than the default
    const char* misspelt;  // refused, with every valid name
    const char* valid;     // as the message lists them
    // Gives a failing case a readable name such as Sprite.layer in the test output.
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.type << "." << c.field; }
};

class Choices : public ::testing::TestWithParam<ChoiceCase> {};

// Takes the same misspelling down two routes, the scene loader and the codec's text parser. Both
// must refuse it with the same wording; the loader adds the file, line and path in front.
TEST_P(Choices, ReadOnlyTheirNamesAndRefuseAnyOtherWithTheValidOnes) {
    const ChoiceCase c = GetParam();
    const std::string json = std::string("{\"objects\": [{\"name\": \"a\", \"components\": {\"") + c.type +
                             "\": {\n\"" + c.field + "\": \"" + c.misspelt + "\"}}}]}";
    TestScene t;
    std::vector<std::string> problems;
    EXPECT_FALSE(LoadSceneText(json, "level.json", t.engine().NewScene("bad"), problems));
    const std::string expected = std::string("level.json:2: objects[0].components.") + c.type + "." +
                                 c.field + ": \"" + c.misspelt + "\" is not one of " + c.valid;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], expected);

    // A scenario's `set` takes the names too, quoted or not, and `get` prints them quoted.
    const TypeInfo& type = *TypeRegistry::Get().Find(c.type);
    // The component is made straight from its type, with no object or scene around it, which is
    // enough for parsing and printing an enumeration.
    const auto component = type.create();
    const FieldInfo& f = *type.FindField(c.field);
    // Enumeration names refer to no object, so a resolver that finds nothing will do.
    const ObjectResolver none = [](std::string_view) { return nullptr; };
    std::string error;
    ASSERT_TRUE(f.codec->parse(f.address(*component), c.good, none, error)) << error;
    EXPECT_EQ(f.codec->print(f.address(*component)), std::string("\"") + c.good + "\"");
    ASSERT_TRUE(f.codec->parse(f.address(*component), std::string("\"") + c.good + "\"", none, error))
        << error;
    EXPECT_FALSE(f.codec->parse(f.address(*component), c.misspelt, none, error));
    EXPECT_EQ(error, std::string("\"") + c.misspelt + "\" is not one of " + c.valid);
    // The good name parsed just before must still be there, so a parser that wrote the field
    // before checking the name would fail here.
    EXPECT_EQ(f.codec->print(f.address(*component)), std::string("\"") + c.good + "\"")
        << "a refused name changes nothing";
}

// Each case runs under its type and field joined by an underscore, such as Sprite_layer, because a
// test name cannot hold a dot.
INSTANTIATE_TEST_SUITE_P(
    Table, Choices,
    ::testing::Values(ChoiceCase{"Sprite", "layer", "effects", "wolrd",
                                 "\"ground\", \"puddles\", \"world\", \"effects\" or \"popups\""},
                      ChoiceCase{"Body", "kind", "kinematic", "static", "\"dynamic\" or \"kinematic\""},
                      ChoiceCase{"Label", "align", "right", "middle", "\"left\", \"center\" or \"right\""}),
    [](const auto& info) { return std::string(info.param.type) + "_" + info.param.field; });

// --- Shared texts ---------------------------------------------------------------------------------

// A sound template's clip, read from the scene data: each copy reads its template's characters
// until it is given a text of its own, which no other copy, nor the template, then sees.
TEST(SharedTexts, CopiesShareTheTemplatesTextUntilOneIsGivenAnother) {
    TestScene t(R"({"templates": {"Boom": {"components": {"AudioSource": {"clip": "fireball_impact_1"}}}}})");
    const TemplateRef boom = t.scene().FindTemplate("Boom");
    AudioSource& stored = *boom.Root().Find<AudioSource>();
    AudioSource& a = *t.scene().Instantiate(boom, {0, 0})->Find<AudioSource>();
    AudioSource& b = *t.scene().Instantiate(boom, {0, 0})->Find<AudioSource>();
    EXPECT_EQ(a.clip, "fireball_impact_1");
    // Compares the addresses of the characters, not the characters, since equal texts in separate
    // buffers would pass an ordinary comparison.
    EXPECT_EQ(a.clip.Text().data(), stored.clip.Text().data()) << "no characters of its own";
    // The assigned string has a buffer of its own with equal characters, so the next check shows
    // that assignment compares the text before it gives up the shared one.
    a.clip = std::string("fireball_impact_1");
    EXPECT_EQ(a.clip.Text().data(), stored.clip.Text().data()) << "the same text keeps sharing";
    a.clip = "chime";
    EXPECT_EQ(a.clip, "chime");
    EXPECT_EQ(b.clip, "fireball_impact_1");
    EXPECT_EQ(stored.clip, "fireball_impact_1");
    a.clip = "";
    EXPECT_TRUE(a.clip.empty());
    b.clip = a.clip;
    EXPECT_EQ(b.clip, std::string());
    EXPECT_EQ(Print(stored, "clip"), "\"fireball_impact_1\"") << "printed as any text";
}

// --- Lists and structs ----------------------------------------------------------------------------

// A template whose roster points into itself (its child A, its own root, its own template) and
// out of itself (the Hero, another template).
const char* kPack = R"({
  "objects": [{"name": "Hero", "components": {"Probe": {"name": "hero"}}}],
  "templates": {
    "Bolt": {},
    "Pack": {"components": {"Roster": {
        "probes": ["./A", "Hero"],
        "objects": [".", "Hero", "./A"],
        "spawns": ["Pack", "Bolt"],
        "slots": [{"at": "./A", "cap": 2}, {"weight": 0.5, "at": "Hero"}],
        "points": [[1, 2], [-3, 0.5]],
        "single": {"at": "./A"}}},
      "children": [{"name": "A", "components": {"Probe": {"name": "a"}}}]}
  }
})";

// The data names each target by path: "." is the template's root, "./A" its child, and a bare name
// is an object of the scene or a template.
TEST(FieldLists, ReferencesIntoATemplatePointIntoEachCopyAndReferencesOutOfItStay) {
    TestScene t(kPack);
    Object* hero = t.Find("Hero");
    const TemplateRef pack = t.scene().FindTemplate("Pack");
    const TemplateRef bolt = t.scene().FindTemplate("Bolt");
    // Two copies are made because a reference wrongly tied to the first copy would only show in
    // the second.
    for (int copyNumber = 0; copyNumber < 2; ++copyNumber) {
        const ObjectRef copy = t.scene().Instantiate(pack, {0, 0});
        const Roster& r = *copy->Find<Roster>();
        Object* a = copy->FindChild("A");
        // The size is asserted, not just expected, because the lines below index into the list.
        ASSERT_EQ(r.probes.size(), 2u);
        EXPECT_EQ(r.probes[0].Get(), a->Find<Probe>()) << "copy " << copyNumber;
        EXPECT_EQ(r.probes[1].Get(), hero->Find<Probe>());
        EXPECT_EQ(r.objects, (std::vector<ObjectRef>{copy, hero->Handle(), a->Handle()}));
        EXPECT_EQ(r.spawns, (std::vector<TemplateRef>{pack, bolt}))
            << "a template named in a template stays it";
        ASSERT_EQ(r.slots.size(), 2u);
        EXPECT_EQ(r.slots[0].at.Get(), a);
        // The first slot gives cap and leaves out weight, so it reads 2 and the default 1. The
        // second does the reverse and reads the default 4 and 0.5.
        EXPECT_EQ(r.slots[0].cap, 2);
        EXPECT_EQ(r.slots[0].weight, 1) << "a field left out keeps its default";
        EXPECT_EQ(r.slots[1].at.Get(), hero);
        EXPECT_EQ(r.slots[1].cap, 4);
        EXPECT_EQ(r.slots[1].weight, 0.5f);
        EXPECT_EQ(r.single.at.Get(), a);
    }
    // Checked after both copies are made, so remapping a copy's references must not have written
    // through to the stored template.
    const Roster& stored = *pack.Root().Find<Roster>();
    EXPECT_EQ(stored.probes[0].Get(), pack.Root().FindChild("A")->Find<Probe>())
        << "the template keeps its own";
}

TEST(FieldLists, PrintAndParseElementByElement) {
    TestScene t(kPack);
    Roster& r = *t.scene().Instantiate(t.scene().FindTemplate("Pack"), {0, 0})->Find<Roster>();
    // References print as paths from the scene's top level: the copy's root is Pack and its child
    // Pack/A, while an object outside the copy prints under its own path.
    EXPECT_EQ(Print(r, "objects"), "[Pack, Hero, Pack/A]");
    EXPECT_EQ(Print(r, "spawns"), "[Pack, Bolt]");
    EXPECT_EQ(Print(r, "points"), "[(1, 2), (-3, 0.5)]");
    // The second slot was written with weight before at, yet it prints in the declared order with
    // its default cap filled in.
    EXPECT_EQ(Print(r, "slots"), "[{at: Pack/A, cap: 2, weight: 1}, {at: Hero, cap: 4, weight: 0.5}]");

    const ObjectResolver resolve = [&](std::string_view path) { return t.scene().FindByPath(path); };
    const FieldInfo& points = *r.Type().FindField("points");
    std::string error;
    // The scenario text writes vectors in round brackets, where the scene data uses square ones.
    ASSERT_TRUE(points.codec->parse(points.address(r), "[(0, 1), (2.5, -1), (4, 4)]", resolve, error))
        << error;
    EXPECT_EQ(r.points, (std::vector<Vec2>{{0, 1}, {2.5f, -1}, {4, 4}}));
    ASSERT_TRUE(points.codec->parse(points.address(r), "[]", resolve, error)) << error;
    EXPECT_TRUE(r.points.empty());
    // Elements count from zero, so the bad second vector is reported as element 1.
    EXPECT_FALSE(points.codec->parse(points.address(r), "[(0, 1), (x, 2)]", resolve, error));
    EXPECT_EQ(error, "element 1: expected a vector (x, y)");
    EXPECT_FALSE(points.codec->parse(points.address(r), "(0, 1)", resolve, error));

    const FieldInfo& single = *r.Type().FindField("single");
    // Fields may come in any order. Weight is not named and stays at the default 1 it had from the
    // template.
    ASSERT_TRUE(single.codec->parse(single.address(r), "{cap: 7, at: Hero}", resolve, error)) << error;
    EXPECT_EQ(Print(r, "single"), "{at: Hero, cap: 7, weight: 1}")
        << "the fields not named keep their values";
    // The valid cap comes before the unknown field, so keeping 7 below shows that nothing is
    // written until the whole text has been accepted.
    EXPECT_FALSE(single.codec->parse(single.address(r), "{cap: 8, colour: 1}", resolve, error));
    EXPECT_EQ(error, "unknown field \"colour\" (expected at, cap or weight)");
    EXPECT_EQ(r.single.cap, 7) << "a refused text changes nothing";
    // A problem inside a struct is prefixed with the name of the inner field, here at.
    EXPECT_FALSE(single.codec->parse(single.address(r), "{at: Nowhere}", resolve, error));
    EXPECT_EQ(error, "at: no object Nowhere");
}

TEST(FieldLists, AnEmptyReferenceInAListIsReportedWithItsField) {
    TestScene t;
    Roster& r = t.Add<Roster>(t.Make("r"));
    // One element holding an empty reference, so the list itself is not empty and the report has
    // to come from the reference.
    r.probes = {Ref<Probe>()};
    t.Frames(1);
    // Calling by the registered name lets the failure end up in the scene's log, where it can be
    // read, and not in the test.
    t.scene().CallByName(r, "CountFirst", {});
    const auto log = t.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Roster on 'r': its field 'probes' (Probe) is empty"), std::string::npos) << log[0];
}

struct BadValue {
    const char* name;
    const char* roster;    // the Roster's fields, on line 2 of the file
    const char* expected;  // the whole problem reported
    friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }
};

class BadListsAndStructs : public ::testing::TestWithParam<BadValue> {};

TEST_P(BadListsAndStructs, NameTheInnerFieldAndItsLine) {
    const std::string json =
        std::string("{\"objects\": [{\"name\": \"r\", \"components\": {\"Roster\": {\n") + GetParam().roster +
        "}}}]}";
    TestScene t;
    std::vector<std::string> problems;
    // Loading must fail with exactly one problem, so a bad inner value may not also bring a second
    // complaint about the list or struct around it.
    EXPECT_FALSE(LoadSceneText(json, "level.json", t.engine().NewScene("bad"), problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], GetParam().expected);
}

// The cases cover unknown keys, values of the wrong kind at each level, and references to missing
// objects and templates. List elements appear in the path by index, as in slots[1].colour.
INSTANTIATE_TEST_SUITE_P(
    Table, BadListsAndStructs,
    ::testing::Values(
        BadValue{"unknown_struct_key", "\"slots\": [{\"cap\": 1},\n {\"colour\": 2}]",
                 "level.json:3: objects[0].components.Roster.slots[1].colour: unknown field \"colour\" "
                 "(expected at, "
                 "cap or weight)"},
        BadValue{
            "wrong_inner_value", "\"single\": {\n\"cap\": \"many\"}",
            "level.json:3: objects[0].components.Roster.single.cap: expected a whole number, got \"many\""},
        BadValue{"struct_not_an_object", "\"single\": 3",
                 "level.json:2: objects[0].components.Roster.single: expected an object {\"at\": ..., "
                 "\"cap\": ..., "
                 "\"weight\": ...}, got 3"},
        BadValue{"element_of_the_wrong_kind", "\"points\": [[1, 2],\n 3]",
                 "level.json:3: objects[0].components.Roster.points[1]: expected a vector [x, y], got 3"},
        BadValue{"list_not_a_list", "\"probes\": {\"a\": 1}",
                 "level.json:2: objects[0].components.Roster.probes: expected a list [a reference to a "
                 "Probe, ...], got "
                 "{\"a\":1}"},
        BadValue{"dangling_reference_in_a_list", "\"objects\": [\"r\",\n \"Nowhere\"]",
                 "level.json:3: objects[0].components.Roster.objects[1]: no object \"Nowhere\""},
        BadValue{"dangling_template_in_a_list", "\"spawns\": [\"Ghost\"]",
                 "level.json:2: objects[0].components.Roster.spawns[0]: no template \"Ghost\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
