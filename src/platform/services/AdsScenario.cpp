/*
 * Builds an AdsScenario from a built-in name or from JSON text. LoadAdsScenario tries the names
 * first, then reads the argument as a file and hands its text to ParseAdsScenario. The parser
 * applies "default" to one base behaviour, copies that to each kind through Uniform, then lays
 * each kind's own members over its copy with ApplyMembers. A bad setting refuses the whole
 * document: the inner step writes the reason into `error`, and the callers return null.
 */
#include "platform/services/AdsScenario.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/BoundedJson.h"

namespace services {
namespace {

// Indexed by AdKind's numeric value in both directions, so the order must match the enum. If
// AD_KIND_COUNT grew without a name here, the last entry would be a null pointer that ParseAdKind
// would then compare against.
constexpr std::array<const char*, AD_KIND_COUNT> KIND_NAMES = {"banner", "interstitial", "rewarded",
                                                               "rewarded_interstitial", "app_open"};
constexpr const char* DEFAULT_MEMBER = "default";
// A scenario is two levels deep; anything deeper is not one, and is refused before parsing.
constexpr std::size_t MAX_NESTING = 4;

AdsScenario Uniform(const std::string& name, AdKindBehaviour behaviour) {
    // The seed is left at its default of 1, so named scenarios repeat their draws from run to run.
    AdsScenario scenario;
    scenario.name = name;
    scenario.kinds.fill(behaviour);
    return scenario;
}

bool IsRate(const nlohmann::json& value) {
    // The type test comes first because get<double>() throws on a value that is not a number. Both
    // ends are allowed: 0 and 1 pass, 1.01 does not.
    return value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 1;
}

bool IsSeconds(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    const double seconds = value.get<double>();
    // The upper bound is one day, 86400 seconds, inclusive.
    return std::isfinite(seconds) && seconds >= 0 && seconds <= 24 * 3600;
}

// Applies the members of one kind object over `behaviour`; false with the reason otherwise.
bool ApplyMembers(const nlohmann::json& object, const std::string& where,
                  AdKindBehaviour& behaviour, std::string& error) {
    if (!object.is_object()) {
        error = "\"" + where + "\" must be an object";
        return false;
    }
    // Members are written as they are met, so a failure can leave `behaviour` partly changed. The
    // callers drop the whole scenario in that case.
    for (const auto& [key, value] : object.items()) {
        // Names the setting in errors: "latency" inside "rewarded" reads as "rewarded".latency.
        const std::string at = "\"" + where + "\"." + key;
        if (key == "fill_rate" || key == "failure_rate") {
            if (!IsRate(value)) {
                error = at + " must be a number from 0 to 1";
                return false;
            }
            (key == "fill_rate" ? behaviour.fillRate : behaviour.failureRate) = value.get<double>();
        } else if (key == "latency") {
            // Comparing with a string is false for a number or an array, so those fall through to
            // the next tests. The latency bounds keep their earlier values but no longer matter.
            if (value == "never") {
                behaviour.answers = false;
            } else if (IsSeconds(value)) {
                // Turned back on explicitly, so that a kind can override a default of "never":
                // with that default, "latency": 2 gives answers = true and both bounds 2.
                behaviour.answers = true;
                behaviour.latencyMin = behaviour.latencyMax = value.get<double>();
            } else if (value.is_array() && value.size() == 2 && IsSeconds(value[0]) &&
                       IsSeconds(value[1]) && value[0].get<double>() <= value[1].get<double>()) {
                // [0.2, 2] arrives here and sets the bounds to 0.2 and 2, while [2, 0.2] fails the
                // order test and is refused below.
                behaviour.answers = true;
                behaviour.latencyMin = value[0].get<double>();
                behaviour.latencyMax = value[1].get<double>();
            } else {
                error = at + " must be seconds, [min, max] or \"never\"";
                return false;
            }
        } else {
            error = at + " is not a setting (fill_rate, latency, failure_rate)";
            return false;
        }
    }
    return true;
}

}  // namespace

const char* ToString(AdKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // A value cast from outside the enum gives "unknown" instead of reading past the table.
    return index < KIND_NAMES.size() ? KIND_NAMES[index] : "unknown";
}

std::optional<AdKind> ParseAdKind(std::string_view text) {
    for (std::size_t i = 0; i < KIND_NAMES.size(); ++i)
        if (text == KIND_NAMES[i]) return static_cast<AdKind>(i);
    return std::nullopt;
}

std::optional<AdsScenario> NamedAdsScenario(std::string_view name) {
    // The empty braces keep AdKindBehaviour's member defaults: every load fills after 0.4 seconds
    // and no show fails.
    if (name == "fill") return Uniform("fill", {});
    if (name == "nofill")
        return Uniform("nofill", {.fillRate = 0, .latencyMin = 0.3, .latencyMax = 0.3});
    if (name == "slow")
        return Uniform("slow",
                       {.latencyMin = SLOW_LATENCY_SECONDS, .latencyMax = SLOW_LATENCY_SECONDS});
    if (name == "never") return Uniform("never", {.answers = false});
    // Latency is even between 0.1 and 16 seconds, so the share beyond the 12-second time-out is
    // (16 - 12) / (16 - 0.1), about 0.25.
    if (name == "flaky") {
        // About one load in four answers after the time-outs, and one show in five fails.
        return Uniform("flaky",
                       {.fillRate = 0.6, .latencyMin = 0.1, .latencyMax = 16, .failureRate = 0.2});
    }
    return std::nullopt;
}

std::optional<AdsScenario> LoadAdsScenario(const std::string& nameOrPath, std::string& error) {
    // Names win over files: a file called slow in the working directory is reached only by a path
    // such as ./slow.
    if (auto named = NamedAdsScenario(nameOrPath)) return named;
    const engine::FileRead read = engine::ReadRegularFile(nameOrPath, MAX_SCENARIO_FILE_BYTES);
    if (!read.text) {
        error = "not fill, nofill, slow, never or flaky, and " + read.error;
        return std::nullopt;
    }
    auto scenario = ParseAdsScenario(*read.text, error);
    if (!scenario) error = nameOrPath + ": " + error;
    return scenario;
}

std::optional<AdsScenario> ParseAdsScenario(const std::string& json, std::string& error) {
    const auto parsed = engine::ParseJson(json, error, MAX_NESTING);
    if (!parsed || !parsed->is_object()) {
        // When parsing failed, `error` already holds the parser's reason and is kept as the tail
        // of the message.
        error = parsed ? "not a JSON object" : "not a JSON object: " + error;
        return std::nullopt;
    }
    const nlohmann::json& document = *parsed;
    AdKindBehaviour base;
    // Applied ahead of the loop because kinds such as "banner" may be visited before "default";
    // its place in the file therefore makes no difference.
    if (document.contains(DEFAULT_MEMBER) &&
        !ApplyMembers(document[DEFAULT_MEMBER], DEFAULT_MEMBER, base, error))
        return std::nullopt;
    AdsScenario scenario = Uniform("file", base);
    for (const auto& [key, value] : document.items()) {
        if (key == DEFAULT_MEMBER) continue;
        if (key == "seed") {
            // Accepts 7 but refuses -1 and 7.0, which the JSON library holds as signed and
            // floating-point numbers.
            if (!value.is_number_unsigned()) {
                error = "\"seed\" must be a whole number of 0 or more";
                return std::nullopt;
            }
            scenario.seed = value.get<std::uint64_t>();
            continue;
        }
        const auto kind = ParseAdKind(key);
        if (!kind) {
            error = "\"" + key + "\" is not seed, default or a kind of advert";
            return std::nullopt;
        }
        // The entry already holds the defaults, so unnamed members survive: with a default
        // fill_rate of 0.8 and latency [0.2, 2], an "interstitial" of {"fill_rate": 0} never fills
        // but keeps the 0.2 to 2 second latency.
        if (!ApplyMembers(value, key, scenario[*kind], error)) return std::nullopt;
    }
    return scenario;
}

}  // namespace services
