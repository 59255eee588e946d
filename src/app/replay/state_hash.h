// The state hash of a running scene: every object in the scene's order (roots, then each
// one's children, depth first; templates left out) with its name, its activity, its place, its
// turn and its count of children, and every reflected field of its components as the field's
// codec hashes it (numbers and flags bit for bit, colours, enumerations, texts, lists, structs,
// references), then every live effect (platform/public/components/effects.h: its template, place, age and number,
// and when it goes). Two runs that hash alike every second are the same run.
#pragma once

#include <cstdint>
#include <vector>

namespace ember {

class Scene;
struct TypeInfo;

// `skip`: objects with a component of one of those types are left out, with their subtrees (the
// panels that only a resume or a watch shows). The scene's references resolve in it while it is
// hashed.
std::uint64_t StateHash(Scene& scene, std::vector<const TypeInfo*> skip = {});

}  // namespace ember
