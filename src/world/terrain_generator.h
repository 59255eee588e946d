// The forest, dressed once as the level starts: copies of seven scenery templates (trees,
// bushes, trunks and four grasses) at random points of the square [mapaX, mapaY] on both axes,
// each hung under `terrain`. The layout is new in every run.
#pragma once

#include "platform/component.h"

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

    void Start() override;
    void GenerateTree();
    void GenerateArbusto();
    void GenerateTronco();
    void GenerateGrass1();
    void GenerateGrass2();
    void GenerateGrass3();
    void GenerateGrass4();

private:
    void Scatter(const TemplateRef& kind, int& count);
};

}  // namespace ember
