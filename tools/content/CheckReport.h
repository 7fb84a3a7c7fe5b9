#pragma once
// What `check` found: problems, each possibly tied to a stage, and notes.
#include <iostream>
#include <set>
#include <string>

namespace content {

class CheckReport {
public:
    void Problem(const std::string& text, int stage = 0) {
        std::cout << "problem: " << text << "\n";
        ++m_problems;
        if (stage > 0) m_badStages.insert(stage);
    }
    void Note(const std::string& text) { std::cout << text << "\n"; }
    int problems() const { return m_problems; }
    bool StageOk(int stage) const { return !m_badStages.contains(stage); }

private:
    int m_problems = 0;
    std::set<int> m_badStages;
};

}  // namespace content
