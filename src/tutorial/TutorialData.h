#pragma once
// A tutorial's definition, as a screen's scene data gives it. Its progress is kept under its
// id; a definition without one goes by its own name.
#include <string>
#include <vector>

struct TutorialData {
    std::string name;  // the definition's own name
    std::string id;
    std::vector<TutorialData> requireTutorials;  // to be seen first
    std::string tutObject;                       // resource path of the overlay template
    int repeatTimes = 1;                         // completions before it counts as seen
    std::string textDialog;                      // id of the overlay's text in the text stores
    // Write the progress to disk the moment this tutorial completes; otherwise it is written
    // with the next save of the preferences.
    bool saveOnDone = false;

    const std::string& Id() const { return id.empty() ? name : id; }
};
