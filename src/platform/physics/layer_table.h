// Which collision layers meet: the trigger areas that hear about a layer, and the solids that
// keep a layer's dynamic bodies out. Nothing meets unless an entry says so, so a pair of layers
// that nobody asked for (enemy against enemy) is never looked at.
#pragma once

#include <cstdint>

namespace ember::physics {

constexpr int kLayerCount = 32;

class LayerTable {
public:
    // Trigger areas on `areaLayer` receive reports about colliders on `otherLayer`. One way only:
    // the colliders on `otherLayer` hear nothing unless the reverse entry is set too.
    void SetReports(int areaLayer, int otherLayer, bool on);
    bool Reports(int areaLayer, int otherLayer) const;
    // The layers whose colliders areas on `areaLayer` hear about, one bit per layer.
    std::uint32_t ReportedBy(int areaLayer) const { return IsLayer(areaLayer) ? reports_[areaLayer] : 0; }

    // Solid colliders on `solidLayer` push the dynamic bodies whose solid colliders lie on
    // `movingLayer` out of them (trees keep the avatar out). One way only, like the reports.
    void SetBlocks(int solidLayer, int movingLayer, bool on);
    bool Blocks(int solidLayer, int movingLayer) const;
    // The layers whose solids push out a dynamic body's collider on `movingLayer`.
    std::uint32_t BlockersOf(int movingLayer) const {
        return IsLayer(movingLayer) ? blockers_[movingLayer] : 0;
    }

    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    std::uint32_t reports_[kLayerCount] = {};   // by area layer, bit = other layer
    std::uint32_t blockers_[kLayerCount] = {};  // by moving layer, bit = solid layer
};

}  // namespace ember::physics
