/*
 * Holds one 32-bit mask per layer in each of two tables, where the setters change a bit and the
 * queries test one. Rows go by area layer or moving layer, so ReportedBy and BlockersOf can return
 * a whole set in one read.
 */
#include "platform/physics/layer_table.h"

namespace ember::physics {

namespace {

void SetBit(std::uint32_t& bits, int bit, bool on) {
    const std::uint32_t mask = std::uint32_t{1} << bit;
    bits = on ? (bits | mask) : (bits & ~mask);
}

bool HasBit(std::uint32_t bits, int bit) {
    return (bits >> bit) & 1u;
}

}  // namespace

void LayerTable::SetReports(int areaLayer, int otherLayer, bool on) {
    if (!IsLayer(areaLayer) || !IsLayer(otherLayer)) return;
    SetBit(reports_[areaLayer], otherLayer, on);
}

bool LayerTable::Reports(int areaLayer, int otherLayer) const {
    return IsLayer(areaLayer) && IsLayer(otherLayer) && HasBit(reports_[areaLayer], otherLayer);
}

void LayerTable::SetBlocks(int solidLayer, int movingLayer, bool on) {
    if (!IsLayer(solidLayer) || !IsLayer(movingLayer)) return;
    // The moving layer picks the row: SetBlocks(3, 5, true) sets bit 3 of blockers_[5].
    SetBit(blockers_[movingLayer], solidLayer, on);
}

bool LayerTable::Blocks(int solidLayer, int movingLayer) const {
    return IsLayer(solidLayer) && IsLayer(movingLayer) && HasBit(blockers_[movingLayer], solidLayer);
}

}  // namespace ember::physics
