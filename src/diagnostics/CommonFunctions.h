#pragma once
// Small general helpers shared by the screens.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace CommonFunctions {

// A seeded pseudo-random generator with the interface the helpers below need.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    // In [0, 1).
    double NextDouble();

private:
    std::mt19937 m_engine;
};

// The game's shared generator, seeded once per run from the system.
Random& SharedRandom();

// "Tap [here]" with "red" gives "Tap <color=red>here</color>".
std::string HighlightText(const std::string& text, const std::string& color);

// Detaches the object from its parent; it then survives scene loads.
void SetRootThenDontDestroy(engine::GameObject& object);

template <class Color>
Color SetAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

template <class Color>
Color SetColorKeepAlpha(Color color, Color newColor) {
    newColor.a = color.a;
    return newColor;
}

inline engine::Vec3 SetX(engine::Vec3 v, float x) {
    v.x = x;
    return v;
}
inline engine::Vec3 SetY(engine::Vec3 v, float y) {
    v.y = y;
    return v;
}
inline engine::Vec3 SetZ(engine::Vec3 v, float z) {
    v.z = z;
    return v;
}
inline engine::Vec2 SetX(engine::Vec2 v, float x) {
    v.x = x;
    return v;
}
inline engine::Vec2 SetY(engine::Vec2 v, float y) {
    v.y = y;
    return v;
}

// (x, y) on the screen to (x, 0, y) on the ground plane.
inline engine::Vec3 YToZ(engine::Vec2 v) {
    return {v.x, 0, v.y};
}

// The unsigned angle between the vectors in degrees, turned into 360 minus itself when `to`
// points more than 90 degrees away from the x axis.
float GetAngle360(engine::Vec3 from, engine::Vec3 to);

// The element at `index`; out of range (with an error when `showError`): `p_Default` for an
// empty list, the first element for a negative index, the last one past the end.
template <class List>
typename List::value_type GetIndexOrHighest(const List& list, int index, bool showError,
                                            typename List::value_type p_Default = {}) {
    const auto count = static_cast<long long>(std::size(list));
    if (index >= 0 && index < count) return list[static_cast<std::size_t>(index)];
    if (showError) engine::Log::Error("Error: array out of bound, index " + std::to_string(index));
    if (count == 0) return p_Default;
    return index < 0 ? list[0] : list[static_cast<std::size_t>(count - 1)];
}

// 1-based access: element `id` - 1, errors shown.
template <class List>
typename List::value_type GetArrayStartAtOne(const List& list, int id) {
    return GetIndexOrHighest(list, id - 1, true);
}

// The value for the key, or none with an error (written whatever `showError` says).
template <class Map>
std::optional<typename Map::mapped_type> GetDict(const Map& dict,
                                                 const typename Map::key_type& index,
                                                 bool /*showError*/) {
    if (auto it = dict.find(index); it != dict.end()) return it->second;
    std::ostringstream key;
    key << index;
    engine::Log::Error("Error: dictionary does not contain index " + key.str());
    return std::nullopt;
}

// An element chosen uniformly; an empty list gives a default value and an error.
template <class T>
T GetRandom(const std::vector<T>& list) {
    if (list.empty()) {
        engine::Log::Error("Error: GetRandom on an empty list");
        return T{};
    }
    return list[static_cast<std::size_t>(SharedRandom().Next(0, static_cast<int>(list.size())))];
}

// Forward Fisher-Yates: element i is swapped with one drawn from i to the end. `rnd` is any
// generator with Next(minInclusive, maxExclusive), such as Random.
template <class T, class Generator>
void Shuffle(std::vector<T>& list, Generator& rnd) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
        const int j = rnd.Next(i, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

template <class T>
void Shuffle(std::vector<T>& list) {
    Random rnd(static_cast<std::uint32_t>(SharedRandom().NextDouble() * 1000000));
    Shuffle(list, rnd);
}

// The pairs of a dictionary in a random order (a map keeps its own order, so the shuffled
// order is handed back as a list of pairs).
template <class K, class V>
std::vector<std::pair<K, V>> Shuffle(const std::map<K, V>& source) {
    std::vector<std::pair<K, V>> pairs(source.begin(), source.end());
    Shuffle(pairs);
    return pairs;
}

template <class T>
void Swap(std::vector<T>& list, std::size_t i, std::size_t j) {
    std::swap(list[i], list[j]);
}

// "Begin List", then each element, to the log.
template <class List>
void LogElements(const List& list) {
    engine::Log::Info("Begin List");
    for (const auto& element : list) {
        std::ostringstream text;
        text << element;
        engine::Log::Info(text.str());
    }
}

}  // namespace CommonFunctions
