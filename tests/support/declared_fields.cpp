/*
 * Looks a component type up by name, creates one instance of it, and compares its field names,
 * their addresses and their printed defaults with the table row.
 */
#include "support/declared_fields.h"

#include "platform/public/data/reflect.h"
#include "platform/public/objects/component.h"

namespace ember::test {

TEST_P(DeclaredFields, AreInTheirOrder) {
    const DeclaredType& want = GetParam();
    const TypeInfo* type = TypeRegistry::Get().Find(want.type);
    ASSERT_NE(type, nullptr) << want.type << " is not a registered component";
    const auto component = type->create();
    std::vector<std::string> names;
    for (const FieldInfo& f : type->fields) names.push_back(f.name);
    std::vector<std::string> wanted;
    for (const DeclaredField& f : want.fields) wanted.push_back(f.name);
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(names, wanted) << "the fields of " << want.type << ", in the design's order";
    const char* previous = nullptr;
    for (std::size_t i = 0; i < want.fields.size(); ++i) {
        const FieldInfo& f = type->fields[i];
        // Within one instance, members declared later lie at higher addresses, so the addresses
        // must rise along the list.
        const char* at = static_cast<const char*>(f.address(*component));
        if (previous) {
            EXPECT_LT(previous, at) << want.type << "." << f.name << " is declared too early";
        }
        previous = at;
        if (want.fields[i].shown) {
            EXPECT_EQ(f.codec->print(at), *want.fields[i].shown) << want.type << "." << f.name;
        }
    }
}

}  // namespace ember::test
