// The state hash of a running scene: every object in the scene's order (roots, then each
// one's children, depth first; templates left out) with its name, its activity, its place and
// its turn, and every number its components keep (lives, timers, counters, speeds: the
// reflected fields of kinds float, int, bool and Vec2), bit for bit, then every live effect
// (platform/public/components/effects.h: its template, place, age and number, and when it goes). Two runs that hash alike
// every second are the same run.
#pragma once

#include <cstdint>
#include <vector>

namespace ember {

class Scene;
struct TypeInfo;

// `skip`: objects with a component of one of those types are left out, with their subtrees (the
// panels that only a resume or a watch shows).
std::uint64_t StateHash(const Scene& scene, std::vector<const TypeInfo*> skip = {});

}  // namespace ember
