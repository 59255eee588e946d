#include "world/terrain_generator.h"

#include <cmath>

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(TerrainGenerator) {
    type.Field("tree", &TerrainGenerator::tree)
        .Field("TreeN", &TerrainGenerator::TreeN)
        .Field("arbusto", &TerrainGenerator::arbusto)
        .Field("ArbustoN", &TerrainGenerator::ArbustoN)
        .Field("tronco", &TerrainGenerator::tronco)
        .Field("TroncoN", &TerrainGenerator::TroncoN)
        .Field("grass1", &TerrainGenerator::grass1)
        .Field("grass1N", &TerrainGenerator::grass1N)
        .Field("grass2", &TerrainGenerator::grass2)
        .Field("grass2N", &TerrainGenerator::grass2N)
        .Field("grass3", &TerrainGenerator::grass3)
        .Field("grass3N", &TerrainGenerator::grass3N)
        .Field("grass4", &TerrainGenerator::grass4)
        .Field("grass4N", &TerrainGenerator::grass4N)
        .Field("mapaX", &TerrainGenerator::mapaX)
        .Field("mapaY", &TerrainGenerator::mapaY)
        .Field("terrain", &TerrainGenerator::terrain)
        .Field("player", &TerrainGenerator::player)
        .State("keptRound", &TerrainGenerator::keptRound_)
        .Method("GenerateTree", &TerrainGenerator::GenerateTree)
        .Method("GenerateArbusto", &TerrainGenerator::GenerateArbusto)
        .Method("GenerateTronco", &TerrainGenerator::GenerateTronco)
        .Method("GenerateGrass1", &TerrainGenerator::GenerateGrass1)
        .Method("GenerateGrass2", &TerrainGenerator::GenerateGrass2)
        .Method("GenerateGrass3", &TerrainGenerator::GenerateGrass3)
        .Method("GenerateGrass4", &TerrainGenerator::GenerateGrass4);
}

void TerrainGenerator::Start() {
    GenerateTree();
    GenerateArbusto();
    GenerateTronco();
    GenerateGrass1();
    GenerateGrass2();
    GenerateGrass3();
    GenerateGrass4();
    if (player) KeepRound(player->Position());
}

namespace {

// The pieces are looked over again only once the player has gone this far since the last look
// (a pass over the wood every second or so at a run): the furthest of them are then this much
// beyond half the side, still far out of sight.
constexpr float kLookAgainAfter = 4;

// `v` moved by whole sides into [at − side / 2, at + side / 2], or left where it is within.
float KeptRound(float v, float at, float side) {
    if (std::fabs(v - at) <= side * 0.5f) return v;
    return v - side * std::floor((v - at) / side + 0.5f);
}

}  // namespace

void TerrainGenerator::Update() {
    if (player && Distance(player->Position(), keptRound_) >= kLookAgainAfter) KeepRound(player->Position());
}

void TerrainGenerator::KeepRound(Vec2 at) {
    keptRound_ = at;
    const float side = mapaY - mapaX;
    if (!(side > 0)) return;
    for (Object* piece : terrain->Children()) {
        const Vec2 p = piece->Position();
        const Vec2 kept{KeptRound(p.x, at.x, side), KeptRound(p.y, at.y, side)};
        if (kept.x != p.x || kept.y != p.y) piece->SetPosition(kept);
    }
}

// The count goes by reference, so the field itself is used up; calling one of these again places a
// single further copy.
void TerrainGenerator::GenerateTree() { Scatter(tree, TreeN); }
void TerrainGenerator::GenerateArbusto() { Scatter(arbusto, ArbustoN); }
void TerrainGenerator::GenerateTronco() { Scatter(tronco, TroncoN); }
void TerrainGenerator::GenerateGrass1() { Scatter(grass1, grass1N); }
void TerrainGenerator::GenerateGrass2() { Scatter(grass2, grass2N); }
void TerrainGenerator::GenerateGrass3() { Scatter(grass3, grass3N); }
void TerrainGenerator::GenerateGrass4() { Scatter(grass4, grass4N); }

// The count is tested after the copy, so a count of 0 or below still places one. No spacing:
// copies may overlap one another and the player's starting point.
void TerrainGenerator::Scatter(const TemplateRef& kind, int& count) {
    // A count of 3 gives three copies and ends at 0; a count of 0 gives one and ends at −1.
    do {
        // Both axes use the same pair of bounds: with −50 and 50, x and y each fall in that range.
        const float x = RandomRange(mapaX, mapaY);
        const float y = RandomRange(mapaX, mapaY);
        const ObjectRef copy = Instantiate(kind, {x, y});
        count -= 1;
        // Dereferenced for each copy, so `terrain` must be set before the first kind is placed.
        copy->SetParent(&*terrain);
    } while (count > 0);
}

}  // namespace ember
