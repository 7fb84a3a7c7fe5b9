// quillora_gesture_eval DIR [--protractor] [--templates K]
//
// The user-dependent test of the $1 paper (Wobbrock, Wilson and Li, 2007) on its gesture logs:
// for each person and speed, K strokes of every gesture type become the templates (picked with
// a fixed seed) and every other stroke of that person and speed is recognised against them.
// Prints one line per person and speed, then "accuracy: P% (N strokes)".
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>

#include "gesture_eval/GestureLog.h"
#include "judging/Gesture.h"

namespace {

// A Fisher-Yates shuffle written out, so the picks are the same with every standard library.
void Shuffle(std::vector<std::size_t>& items, std::mt19937& random) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random() % i]);
}

struct Tally {
    int correct = 0;
    int total = 0;
    double Percent() const { return total ? 100.0 * correct / total : 0.0; }
};

Tally Evaluate(const StrokeGroup& group, int templatesPerType, bool protractor,
               std::mt19937& random) {
    std::map<std::string, std::vector<std::size_t>> byType;
    for (std::size_t i = 0; i < group.strokes.size(); ++i)
        byType[group.strokes[i].type].push_back(i);

    std::vector<bool> isTemplate(group.strokes.size(), false);
    std::vector<Gesture> templates;
    for (auto& [type, indices] : byType) {
        Shuffle(indices, random);
        const std::size_t k =
            std::min<std::size_t>(static_cast<std::size_t>(templatesPerType), indices.size() - 1);
        for (std::size_t t = 0; t < k; ++t) {
            isTemplate[indices[t]] = true;
            templates.emplace_back(group.strokes[indices[t]].points, type);
        }
    }

    Tally tally;
    for (std::size_t i = 0; i < group.strokes.size(); ++i) {
        if (isTemplate[i]) continue;
        const Gesture candidate(group.strokes[i].points, "");
        const Gesture* matched = nullptr;
        const Result r = candidate.Recognize(templates, matched, protractor);
        tally.correct += r.Name == group.strokes[i].type;
        ++tally.total;
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"User-dependent recognition test on the $1 gesture logs"};
    std::string dir;
    bool protractor = false;
    int templates = 1;
    unsigned seed = 20070807;
    bool includePilot = false;
    app.add_option("DIR", dir, "folder of person folders (s02, s03, ...)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_flag("--protractor", protractor, "match with Protractor instead of $1");
    app.add_option("--templates", templates, "templates per gesture type")->check(CLI::Range(1, 9));
    app.add_option("--seed", seed, "seed of the template picks");
    app.add_flag("--include-pilot", includePilot, "also use the pilot person's folder");
    CLI11_PARSE(app, argc, argv);

    const auto groups = ReadGestureLogs(dir, includePilot);
    if (groups.empty()) {
        std::fprintf(stderr, "no gesture logs under %s\n", dir.c_str());
        return 1;
    }

    std::mt19937 random(seed);
    Tally all;
    for (const StrokeGroup& group : groups) {
        const Tally t = Evaluate(group, templates, protractor, random);
        std::printf("%s %-6s %6.2f%% (%d/%d)\n", group.person.c_str(), group.speed.c_str(),
                    t.Percent(), t.correct, t.total);
        all.correct += t.correct;
        all.total += t.total;
    }
    std::printf("recognizer: %s, templates per type: %d, seed: %u\n",
                protractor ? "Protractor" : "$1", templates, seed);
    std::printf("accuracy: %.2f%% (%d strokes)\n", all.Percent(), all.total);
    return 0;
}
