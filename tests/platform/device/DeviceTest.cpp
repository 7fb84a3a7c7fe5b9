/*
 * Table-driven checks of the device helpers: mapping a locale string to a language, deciding which
 * links may be opened, and reporting no network when offline is forced. The log echo and the
 * offline flag are shared state, so the tests that change them set them back.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "platform/device/Reachability.h"
#include "platform/engine/Log.h"

namespace {

TEST(Device, LanguageFromLocale) {
    using device::SystemLanguage;
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Case is ignored and the language ends at a separator such as '_' or '-'. A whole code must
    // match: "english" begins with "en" but stays Unknown.
    const Case cases[] = {
        {"vi_VN.UTF-8", SystemLanguage::Vietnamese},
        {"en", SystemLanguage::English},
        {"ja_JP", SystemLanguage::Japanese},
        {"ko-KR", SystemLanguage::Korean},
        {"ar_EG", SystemLanguage::Arabic},
        {"nl_BE", SystemLanguage::Dutch},
        {"pt-BR", SystemLanguage::Portuguese},
        {"FR_fr", SystemLanguage::French},
        {"de_CH@euro", SystemLanguage::German},
        {"es_ES", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(Device, OnlyWebMailAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/x?y=1", true},
        {"HTTP://example.org", true},
        {"mailto:team@example.org?subject=Hi", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https:", false},
        {":nothing", false},
        {"https://example.org/\nrm -rf", false},
        {"", false},
    };
    engine::Log::SetEchoToStderr(false);
    // Links that pass are only classified. OpenURL is called just for the refused ones, so running
    // the test launches nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(device::IsOpenableUrl(c.url), c.openable) << c.url;
        if (!c.openable) {
            EXPECT_FALSE(device::OpenURL(c.url)) << c.url;
        }
    }
    engine::Log::SetEchoToStderr(true);
}

TEST(Device, OfflineForcesNoReachability) {
    device::SetForcedOffline(true);
    EXPECT_EQ(device::InternetReachability(), device::NetworkReachability::NotReachable);
    // The flag outlives this test, so leaving it set would affect later ones.
    device::SetForcedOffline(false);
    EXPECT_FALSE(device::forcedOffline());
}

}  // namespace
