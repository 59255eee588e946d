// The forest, dressed once as the level starts: copies of seven scenery templates (trees,
// bushes, trunks and four grasses) at random points of the square [mapaX, mapaY] on both axes,
// each hung under `terrain`. The layout is new in every run. A wood without an edge: wherever
// `player` runs, each piece is kept within half the square's side of it on each axis, a piece
// that falls further behind being moved ahead by the side, far out of sight; the wood is the
// scatter's square laid edge to edge, the same for the same seed and the same run.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class TerrainGenerator : public Component {
    EMBER_COMPONENT(TerrainGenerator)
    // Each count is used up by the placing: it ends at 0, or one below a start of 0 or less
    // (every kind places at least one copy).
    TemplateRef tree;
    int TreeN = 0;
    TemplateRef arbusto;  // bush
    int ArbustoN = 0;
    TemplateRef tronco;  // trunk
    int TroncoN = 0;
    TemplateRef grass1;
    int grass1N = 0;
    TemplateRef grass2;
    int grass2N = 0;
    TemplateRef grass3;
    int grass3N = 0;
    TemplateRef grass4;
    int grass4N = 0;
    float mapaX = 0;  // lower bound of both coordinates, world units
    float mapaY = 0;  // upper bound of both coordinates
    ObjectRef terrain;
    ObjectRef player;  // the one the wood is kept round; none: it stays as it was scattered

    void Start() override;
    void Update() override;
    void GenerateTree();
    void GenerateArbusto();
    void GenerateTronco();
    void GenerateGrass1();
    void GenerateGrass2();
    void GenerateGrass3();
    void GenerateGrass4();

private:
    void Scatter(const TemplateRef& kind, int& count);
    void KeepRound(Vec2 at);
    Vec2 keptRound_;  // where the player stood when the pieces were last kept round it
};

}  // namespace ember
