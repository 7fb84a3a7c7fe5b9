#pragma once
// The text stores on a throw-away data folder: a stage database whose text table and a
// resource file the test writes, the device's language set through the environment, and the
// stores' run state forgotten before and after.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTestEnvironment.h"
#include "localization/LanguageChoice.h"
#include "localization/Localizes.h"

namespace localization_test {

// The locale variables the device layer reads, set for one test and restored after it.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* language) {
        for (const char* name : NAMES) {
            const char* old = std::getenv(name);
            m_saved.emplace_back(old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        if (language) setenv("LANG", language, 1);
    }
    ~ScopedLocale() {
        for (std::size_t i = 0; i < std::size(NAMES); ++i) {
            if (m_saved[i])
                setenv(NAMES[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(NAMES[i]);
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> m_saved;
};

inline LocalizedSQLData Row(const std::string& id, const std::string& english) {
    LocalizedSQLData row;
    row.id = id;
    row.english = english;
    return row;
}

class TextStoreTest : public datatest::DataTestEnvironment {
protected:
    void SetUp() override {
        Forget();
        DataTestEnvironment::SetUp();
    }
    void TearDown() override {
        DataTestEnvironment::TearDown();
        Forget();
    }
    static void Forget() {
        Localizes::datas.reset();
        LanguageChoice::OverrideForRun("");
    }

    void WriteTexts(const std::vector<LocalizedSQLData>& rows, const std::string& resourceJson) {
        // A database the game accepts: all its stages, plus the texts under test.
        datatest::StageDatabaseContent content = datatest::AllStagesShowing("ANIMAL_01");
        content.texts = rows;
        datatest::WriteStageDatabase(packagedDatabase(), content);
        std::filesystem::create_directories(assets() / "Resources" / "Data");
        datatest::WriteFile(assets() / "Resources" / "Data" / "LocalizedData.json", resourceJson);
    }

    ScopedLocale locale{"C"};
};

}  // namespace localization_test
