/*
 * Turns profile names into profiles, and the texts of the cards on offer into a pick. A card is
 * known only by how its first line begins, so the table of beginnings has to match what the cards
 * show; picking then works on kinds alone. The only state that lasts between calls is the caller's
 * random generator, which advances only when a pick is drawn at random.
 */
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

// A list shorter than kUpgradeKinds still compiles, its last places holding the kind of value 0,
// so a new kind has to be added to all three by hand. ChooseCard settles First, Always and Random
// before it asks for an order.
const Order& OrderOf(Cards c) {
    static const Order health{K::maxHealth, K::speed, K::damage, K::reload, K::bear, K::wolf, K::deer, K::cat, K::rats};
    static const Order companions{K::bear, K::wolf, K::rats, K::deer, K::cat, K::damage, K::reload, K::maxHealth, K::speed};
    static const Order damage{K::damage, K::reload, K::maxHealth, K::speed, K::wolf, K::bear, K::deer, K::cat, K::rats};
    return c == Cards::Health ? health : c == Cards::Companions ? companions : damage;
}

struct Named {
    std::string_view name;
    Profile profile;
};

constexpr std::string_view kAlways = "always-";

// Fields fill in order, so a runner states a kind it never uses to reach its heading.
constexpr Named kNamed[] = {
    {"health", {Thumb::Autopilot, Cards::Health}},
    {"companions", {Thumb::Autopilot, Cards::Companions}},
    {"damage", {Thumb::Autopilot, Cards::Damage}},
    {"random", {Thumb::Autopilot, Cards::Random}},
    {"still", {Thumb::Still, Cards::First}},
    {"careless", {Thumb::Careless, Cards::First}},
    {"circle", {Thumb::Circle, Cards::First}},
    {"runner-right", {Thumb::Runner, Cards::First, K::maxHealth, 3}},
    {"runner-up", {Thumb::Runner, Cards::First, K::maxHealth, 93}},
    {"runner-left", {Thumb::Runner, Cards::First, K::maxHealth, 183}},
    {"runner-down", {Thumb::Runner, Cards::First, K::maxHealth, 273}},
};

}  // namespace

std::optional<Profile> ParseProfile(std::string_view name) {
    for (const Named& n : kNamed)
        if (n.name == name) return n.profile;
    Profile always{Thumb::Autopilot, Cards::Always};
    // "always-wolf" leaves "wolf" for ParseEnumName; an unknown kind after the dash gives no
    // profile.
    if (name.starts_with(kAlways) && ParseEnumName(name.substr(kAlways.size()), always.always)) return always;
    return std::nullopt;
}

std::string ProfileNames() {
    std::string names;
    for (const Named& n : kNamed) names += std::string(n.name) + ", ";
    return names + std::string(kAlways) + "KIND (" + EnumNameList<UpgradeKind>() + ")";
}

// The match is an exact prefix, case included. With no line break, find gives npos and substr
// keeps the whole text.
std::optional<UpgradeKind> CardKind(std::string_view words) {
    const std::string_view first = words.substr(0, words.find('\n'));
    for (const Beginning& b : kBeginnings)
        if (first.starts_with(b.words)) return b.kind;
    return std::nullopt;
}

// The result is a place in `cards`, not in the filtered list. With "Rats:" at 0 and "Fire faster"
// at 1, companions gives 0, while damage, finding no damage card, goes on to reload and gives 1.
int ChooseCard(const Profile& profile, const std::vector<std::string>& cards, std::mt19937& random) {
    std::vector<std::pair<int, UpgradeKind>> shown;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (const auto kind = CardKind(cards[i])) shown.emplace_back(int(i), *kind);
    // Also keeps the modulo below from dividing by zero.
    if (shown.empty()) return -1;
    switch (profile.cards) {
    case Cards::First: return shown.front().first;
    case Cards::Always:
        for (const auto& [index, kind] : shown)
            if (kind == profile.always) return index;
        [[fallthrough]];
    // The generator's own numbers, not a library distribution: the same pick in every build.
    case Cards::Random: return shown[random() % shown.size()].first;
    default: break;
    }
    for (UpgradeKind wanted : OrderOf(profile.cards))
        for (const auto& [index, kind] : shown)
            if (kind == wanted) return index;
    return shown.front().first;
}

}  // namespace ember
