#pragma once
// The application's constants. Preference keys begin PREF_ or PROGRESS_, remote-configuration
// keys RMCF_. Each subsystem adds the ones it owns.

namespace Const {

inline constexpr int MAX_STAGE = 490;
inline constexpr int BUILD_VERSION_CODE = 10;

// Pass thresholds for pictures whose own `score_required` is unset.
inline constexpr float GESTURE_V4_SCORE_REQUIRED_DEFAULT = 0.8f;
inline constexpr float GESTURE_SCORE_REQUIRED_DEFAULT = 0.7f;

// The game screen lifts the picture (and with it the dots and the drawing-limit rectangle) by
// this many world units; solutions are recorded against the unlifted picture.
inline constexpr float ADDITION_PLAY_FIELD_Y_WORLD = 0.4f;

// Remote configuration: when "true", play needs a reachable network.
inline constexpr const char* RMCF_REQUIRE_INTERNET = "require_internet";
// Remote configuration: the address of the description that announces a newer stage database;
// empty means no update.
inline constexpr const char* RMCF_DATABASE_URL = "database_url";

inline constexpr const char* PICTURE_SOLUTION_SUFFIX = "_2";
inline constexpr const char* GESTURES_V3_FOLDER = "Gestures_V3";
inline constexpr const char* GESTURES_V4_FOLDER = "Gestures_V4";
// The ideal line of each picture's missing part (judging/MissingPartFile.h).
inline constexpr const char* MISSING_PARTS_FOLDER = "MissingParts";

inline constexpr const char* PROGRESS_CURRENT_STAGE = "CurrentStage";
inline constexpr const char* PROGRESS_UNLOCKED_STAGE = "UnlockedStage";
// The JSON text of the player's UserData (hints in hand).
inline constexpr const char* PROGRESS_USER_DATA = "USER_DATA";

// The app version whose packaged stage database was last copied to the persistent data folder.
inline constexpr const char* PREF_GAME_DATABASE_VERSION = "GameDatabaseVersion";
// 1 once the player has rated the game; rating stages are offered only while it is 0.
inline constexpr const char* PREF_HAS_REVIEWED = "HasReviewed";

// App starts so far, counted by the start-up screen; the first start shows no advert.
inline constexpr const char* PREF_OPEN_COUNT = "OPEN_COUNT";
// Remote configuration: the seconds between two interstitial requests.
inline constexpr const char* RMCF_TIME_BETWEEN_ADS = "time_between_inter_ads";

// The game's page in the app store (OpenUrlMyStore): the package identifier is the Android
// application id, and the store's web host is a setting.
inline constexpr const char* PACKAGE_IDENTIFIER = "com.quillora.game";
inline constexpr const char* PLAY_STORE_HOST = "play.google.com";

// 1 (the default): the device vibrates on a win; any other value: it stays still.
inline constexpr const char* PREF_VIBRATION = "VibrateSetting";
inline constexpr int PREF_VIBRATION_DEFAULT = 1;

// Where the settings screen's feedback mail goes.
inline constexpr const char* FEEDBACK_MAIL = "feedback@quillora.example";

// The reminders 2, 4 and 6 days after the last start: their notification ids and the remote
// switches that turn each on (default on).
inline constexpr int NOTI_REPEAT_ID_DAY_2 = 10000;
inline constexpr int NOTI_REPEAT_ID_DAY_4 = 10001;
inline constexpr int NOTI_REPEAT_ID_DAY_6 = 10002;
inline constexpr const char* RMCF_NOTI_DAY_2 = "remind_play_day_2";
inline constexpr const char* RMCF_NOTI_DAY_4 = "remind_play_day_4";
inline constexpr const char* RMCF_NOTI_DAY_6 = "remind_play_day_6";

// Crash-reporter key naming the picture being played.
inline constexpr const char* CRASHLYTIC_LOG_PICTURE = "PictureName";

// Sound clips, by their file names under Resources/Sounds.
inline constexpr const char* BGM_GAME = "jump and run - tropics";
inline constexpr const char* MSG_NO_INTERNET =
    "No internet. Please check your connection and try again!";
inline constexpr const char* DIALOG_ICON_NOINTERNET_PATH = "Popup/NoInternet";
inline constexpr const char* SFX_CORRECT = "correct_buzzer_sound_effect";
inline constexpr const char* SFX_DRAWING = "drawing_loop";
inline constexpr const char* SFX_TAP = "tap";
inline constexpr const char* SFX_WRONG = "wrong_bonk";  // a stroke judged wrong
inline constexpr const char* SFX_WIN_JINGLE = "win_jingle";

// A stored `score_required` at or below this counts as unset.
inline constexpr float SCORE_REQUIRED_UNSET = 0.0001f;

}  // namespace Const
