// The component types as the registry holds them: one name each, and every one of them made,
// copied into a scene through a template and still at its defaults in the copy.
#include <gtest/gtest.h>

#include <set>

#include "support/test_scene.h"

namespace ember::test {

// A component whose source file forgot its EMBER_REFLECT.
class Unregistered : public Component {
    EMBER_COMPONENT(Unregistered)
};

namespace {

std::string Printed(const FieldInfo& f, const Component& c) {
    // Comparing printed text lets one loop cover fields of every type. The cast is needed because
    // `address` takes a mutable component; nothing is assigned through it here.
    return f.codec->print(f.address(const_cast<Component&>(c)));
}

TEST(TypeRegistry, HoldsEachNameOnce) {
    std::set<std::string> names;
    for (const TypeInfo* type : TypeRegistry::Get().All())
        EXPECT_TRUE(names.insert(type->name).second) << type->name << " is registered twice";
    // An empty registry would pass the loop above, so two known names are required as well.
    EXPECT_TRUE(names.count("Sprite") && names.count("PlayerLife"))
        << "the platform's and the game's types are in it";
}

class RegisteredTypes : public ::testing::TestWithParam<TypeInfo*> {};

TEST_P(RegisteredTypes, AreMadeCopiedAndKeepTheirDefaultsThroughATemplateCopy) {
    const TypeInfo& type = *GetParam();
    // Never enters a scene, so it serves as the reference for the defaults.
    const std::unique_ptr<Component> fresh = type.create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(type.matches(*fresh));
    EXPECT_TRUE(type.matches(*type.clone(*fresh)));

    TestScene t;
    Object& stored = t.scene().CreateTemplate("Kept");
    // Added through the type's description rather than a C++ type, which lets one test serve every
    // registered component.
    const Component& original = t.scene().AddComponent(stored, type);
    const ObjectRef copy = t.scene().Instantiate(TemplateRef(stored.Handle().Id()), {0, 0});
    const Component* copied = copy->FindComponent(type);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(&copied->Type(), &type);
    // A copy needs an id of its own, even though its fields must match.
    EXPECT_NE(copied->Id(), original.Id());
    // Template and copy are each compared with the fresh component, so a failure tells whether
    // adding or copying changed the field.
    for (const FieldInfo& f : type.fields) {
        EXPECT_EQ(Printed(f, original), Printed(f, *fresh))
            << type.name << "." << f.name << " in the template";
        EXPECT_EQ(Printed(f, *copied), Printed(f, *fresh)) << type.name << "." << f.name << " in the copy";
    }
}

// GoogleTest evaluates this list while it initialises, after static initialisation, so it does not
// depend on the order of the source files. Type names become test names.
INSTANTIATE_TEST_SUITE_P(All, RegisteredTypes, ::testing::ValuesIn(TypeRegistry::Get().All()),
                         [](const auto& info) { return info.param->name; });

TEST(TypeRegistryDeathTest, TwoTypesOfOneNameStopADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a programming error is asserted in Debug builds";
#else
    // A local registry keeps the twin types out of the one the other tests use.
    TypeRegistry registry;
    TypeInfo first, second;
    first.name = second.name = "Twin";
    // Stands outside the death check, because the first use of the name has to succeed.
    registry.Add(&first);
    // The statement runs in a child process, so the test itself goes on after the abort.
    EXPECT_DEATH(registry.Add(&second), "programming error: two component types are named Twin");
#endif
}

TEST(TypeRegistryDeathTest, ATypeUsedBeforeItsRegistrationStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a programming error is asserted in Debug builds";
#else
    TestScene t;
    Object& o = t.Make("o");
    EXPECT_DEATH(t.scene().AddComponent<Unregistered>(o), "Unregistered is used before its registration");
    std::string error;
    // The expected message is a regular expression, so its parentheses are escaped, with the
    // backslashes doubled for the C++ string.
    EXPECT_DEATH(CodecFor<Ref<Unregistered> >().parse(nullptr, "none", {}, error),
                 "EMBER_REFLECT\\(Unregistered\\)");
#endif
}

}  // namespace
}  // namespace ember::test
