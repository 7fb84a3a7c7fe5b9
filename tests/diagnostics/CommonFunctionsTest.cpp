/*
 * Checks small helpers for text markup, angles, bounded lookups, random picks, shuffling and
 * keeping an object through a scene load. Helpers that log errors or need a world run in a fixture
 * based on ServiceRun, where the tests count log lines; the others use plain tests. One form of
 * Shuffle takes its random source as an argument, so a scripted source makes its outcome exact.
 */
#include "diagnostics/CommonFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/ServiceRun.h"

namespace {

using engine::LogType;
using engine::Vec3;

// Each bracket is replaced on its own, without matching pairs, so "]x[" yields a closing tag
// before an opening one.
TEST(CommonFunctions, HighlightText) {
    struct Case {
        const char* text;
        const char* color;
        const char* expected;
    };
    for (const Case& c :
         {Case{"Tap [here]", "red", "Tap <color=red>here</color>"},
          Case{"[One] and [two]", "#FF0000",
               "<color=#FF0000>One</color> and "
               "<color=#FF0000>two</color>"},
          Case{"plain", "red", "plain"}, Case{"]x[", "blue", "</color>x<color=blue>"}})
        EXPECT_EQ(CommonFunctions::HighlightText(c.text, c.color), c.expected) << c.text;
}

// In these cases the plain angle between the vectors stands while the target lies within 90
// degrees of the x axis; beyond that it is taken from 360. From x to (-1, 1) the angle is 135,
// which gives 225; from y to (1, 1) it stays 45. A zero vector gives 0.
TEST(CommonFunctions, GetAngle360) {
    struct Case {
        Vec3 from, to;
        float expected;
    };
    for (const Case& c : {Case{{1, 0, 0}, {0, 1, 0}, 90}, Case{{0, 1, 0}, {1, 0, 0}, 90},
                          Case{{1, 0, 0}, {-1, 1, 0}, 225},  // 135 from x, beyond 90
                          Case{{1, 0, 0}, {-1, 0, 0}, 180}, Case{{0, 1, 0}, {-1, -1, 0}, 225},
                          Case{{0, 1, 0}, {1, 1, 0}, 45}, Case{{1, 0, 0}, {0, 0, 0}, 0}})
        EXPECT_NEAR(CommonFunctions::GetAngle360(c.from, c.to), c.expected, 1e-3)
            << c.to.x << "," << c.to.y;
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests with a fixture need
// their own.
class CommonFunctionsLog : public ServiceRun {};

TEST_F(CommonFunctionsLog, GetIndexOrHighest) {
    const std::vector<std::string> list = {"a", "b", "c"};
    struct Case {
        int index;
        bool showError;
        std::string expected;
        bool error;
    };
    // An index outside the list is moved to the nearest end: 3 and 7 give "c", -1 gives "a". With
    // showError off the element is the same but nothing is logged.
    for (const Case& c :
         {Case{0, true, "a", false}, Case{2, true, "c", false}, Case{7, true, "c", true},
          Case{3, true, "c", true}, Case{-1, true, "a", true}, Case{7, false, "c", false}}) {
        ClearLogs();
        EXPECT_EQ(CommonFunctions::GetIndexOrHighest(list, c.index, c.showError, "z"), c.expected)
            << c.index;
        EXPECT_EQ(CountLines(LogType::Error,
                             "Error: array out of bound, index " + std::to_string(c.index)),
                  c.error ? 1 : 0)
            << c.index;
    }
    // There is no nearest element in an empty list, so the last argument comes back instead.
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(std::vector<std::string>{}, 0, false, "z"), "z");
    const std::array<int, 2> array = {4, 5};
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(array, 9, false), 5);

    struct OneBased {
        int id;
        std::string expected;
        bool error;
    };
    // Ids count from 1, so 3 is the last valid id here; 0 and 4 are moved to the ends and logged
    // as errors.
    for (const OneBased& c : {OneBased{1, "a", false}, OneBased{3, "c", false},
                              OneBased{0, "a", true}, OneBased{4, "c", true}}) {
        ClearLogs();
        EXPECT_EQ(CommonFunctions::GetArrayStartAtOne(list, c.id), c.expected) << c.id;
        EXPECT_EQ(CountLogs(LogType::Error, "array out of bound") > 0, c.error) << c.id;
    }
}

TEST_F(CommonFunctionsLog, GetDictReportsAMissingKeyWhateverItIsTold) {
    const std::map<int, std::string> dict = {{1, "one"}};
    EXPECT_EQ(CommonFunctions::GetDict(dict, 1, true), "one");
    // The false passed here does not silence the error counted below.
    EXPECT_EQ(CommonFunctions::GetDict(dict, 5, false), std::nullopt);
    EXPECT_EQ(CountLines(LogType::Error, "Error: dictionary does not contain index 5"), 1);
}

TEST_F(CommonFunctionsLog, GetRandomOfAnEmptyListIsAnErrorNotACrash) {
    // The result for an empty list is 0, the default value of int, along with one logged error.
    EXPECT_EQ(CommonFunctions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(CountLogs(LogType::Error, "empty list"), 1);
    EXPECT_EQ(CommonFunctions::GetRandom(std::vector<int>{7}), 7);
}

TEST_F(CommonFunctionsLog, SetRootThenDontDestroySurvivesASceneLoad) {
    engineRun->scenes().Register("Empty", [](engine::World&) {});
    auto& parent = CreateObject("Parent");
    auto& child = engineRun->world().CreateObject("Child", &parent.transform());
    // A Ref can still be tested after its object is destroyed, when the plain references would
    // dangle.
    engine::Ref<engine::GameObject> childRef(child), parentRef(parent);
    // Parent goes away with the old scene, so the child has to be detached from it to live on.
    CommonFunctions::SetRootThenDontDestroy(child);
    EXPECT_EQ(child.transform().parent(), nullptr);
    engineRun->scenes().LoadSceneAsync("Empty");
    Frames(2);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(parentRef);
}

// Hands out scripted picks and records what it was asked for.
struct ScriptedRandom {
    std::vector<std::pair<int, int>> asked;
    bool pickLast = true;
    // Gives the highest or the lowest allowed value, so a shuffle that uses it has one known
    // outcome.
    int Next(int minInclusive, int maxExclusive) {
        asked.emplace_back(minInclusive, maxExclusive);
        return pickLast ? maxExclusive - 1 : minInclusive;
    }
};

TEST(CommonFunctions, ShuffleIsAForwardFisherYates) {
    std::vector<int> list = {0, 1, 2, 3};
    ScriptedRandom last;
    CommonFunctions::Shuffle(list, last);
    // Taking the last index each time swaps positions 0 and 3, 1 and 3, then 2 and 3: the list
    // goes through 3 1 2 0 and 3 0 2 1 to 3 0 1 2.
    EXPECT_EQ(list, (std::vector<int>{3, 0, 1, 2}));
    // Each draw ranges from the current position to the end. The last position has nothing left to
    // swap with, so four elements take three draws.
    EXPECT_EQ(last.asked, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));

    std::vector<int> same = {0, 1, 2, 3};
    // The lowest index is the current position itself, so each element is swapped with itself and
    // the order stays.
    ScriptedRandom first{{}, false};
    CommonFunctions::Shuffle(same, first);
    EXPECT_EQ(same, (std::vector<int>{0, 1, 2, 3}));

    std::vector<int> single = {9};
    ScriptedRandom none;
    CommonFunctions::Shuffle(single, none);
    EXPECT_TRUE(none.asked.empty());
}

TEST(CommonFunctions, ShuffledDictionaryKeepsEveryPair) {
    const std::map<int, char> source = {{1, 'a'}, {2, 'b'}, {3, 'c'}, {4, 'd'}};
    auto pairs = CommonFunctions::Shuffle(source);
    const std::map<int, char> back(pairs.begin(), pairs.end());
    // A map drops repeated keys, so the size is compared as well to catch a pair that came out
    // twice. The order is random and not checked.
    EXPECT_EQ(pairs.size(), source.size());
    EXPECT_EQ(back, source);
}

}  // namespace
