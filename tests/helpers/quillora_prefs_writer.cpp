// Saves preferences in a tight loop until killed; the preference tests kill it at random
// instants and check that the file on disk is always whole.
#include <string>

#include "platform/engine/Preferences.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    engine::Preferences prefs(argv[1]);
    for (int i = prefs.GetInt("counter") + 1;; ++i) {
        prefs.SetInt("counter", i);
        // A value large enough that a torn write would be visible, tied to the counter.
        prefs.SetString("payload",
                        std::string(4096, static_cast<char>('a' + i % 26)) + std::to_string(i));
        prefs.SetFloat("half", static_cast<float>(i) / 2);
        if (!prefs.Save()) return 1;
    }
}
