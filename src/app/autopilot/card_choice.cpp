#include "app/autopilot/card_choice.h"

#include <array>

namespace ember {

namespace {

using K = UpgradeKind;

struct Beginning {
    std::string_view words;
    UpgradeKind kind;
};

// How each card's first line begins, as the cards write it.
constexpr Beginning kBeginnings[] = {
    {"Max health", K::maxHealth},     {"Fireballs hit for", K::damage}, {"Fire faster", K::reload},
    {"Run faster", K::speed},         {"A bear joins you", K::bear},    {"Bear:", K::bear},
    {"A rat pack joins you", K::rats}, {"Rats:", K::rats},              {"A deer joins you", K::deer},
    {"Deer:", K::deer},               {"A cat joins you", K::cat},      {"Cat:", K::cat},
    {"A wolf joins you", K::wolf},    {"Moon:", K::wolf},
};

using Order = std::array<UpgradeKind, kUpgradeKinds>;

const Order& OrderOf(Profile p) {
    static const Order health{K::maxHealth, K::speed, K::damage, K::reload, K::bear, K::wolf, K::deer, K::cat, K::rats};
    static const Order companions{K::bear, K::wolf, K::rats, K::deer, K::cat, K::damage, K::reload, K::maxHealth, K::speed};
    static const Order damage{K::damage, K::reload, K::maxHealth, K::speed, K::wolf, K::bear, K::deer, K::cat, K::rats};
    return p == Profile::Health ? health : p == Profile::Companions ? companions : damage;
}

}  // namespace

std::optional<UpgradeKind> CardKind(std::string_view words) {
    const std::string_view first = words.substr(0, words.find('\n'));
    for (const Beginning& b : kBeginnings)
        if (first.starts_with(b.words)) return b.kind;
    return std::nullopt;
}

int ChooseCard(Profile profile, const std::vector<std::string>& cards, std::mt19937& random) {
    std::vector<std::pair<int, UpgradeKind>> shown;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (const auto kind = CardKind(cards[i])) shown.emplace_back(int(i), *kind);
    if (shown.empty()) return -1;
    const bool byOrder = profile == Profile::Health || profile == Profile::Companions || profile == Profile::Damage;
    // The generator's own numbers, not a library distribution: the same pick in every build.
    if (!byOrder) return shown[random() % shown.size()].first;
    for (UpgradeKind wanted : OrderOf(profile))
        for (const auto& [index, kind] : shown)
            if (kind == wanted) return index;
    return shown.front().first;
}

}  // namespace ember
