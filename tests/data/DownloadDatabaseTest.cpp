/*
 * Runs the start-up database update end to end against a loopback HTTP server, then checks the
 * analytics events it records, the requests it makes and the working database it leaves behind. A
 * test calls Fresh() for a new installation, changes the configuration or a reply, calls Start()
 * and steps frames with RunUntilDone() until the update's object is gone. A case's own replies
 * must be set after Fresh(), because Fresh() puts the good ones back. ExpectEvents() and
 * ExpectNextLaunchPlays() judge the outcome, the latter by relaunching on the files that are left.
 * The server, the served bytes and the recorded version are shared by these steps through the
 * fixture.
 */
#include "data/DownloadDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "ads/FirebaseRemoteConfigHelper.h"
#include "analytics/FirebaseManager.h"
#include "data/Const.h"
#include "data/DataTestEnvironment.h"
#include "data/StageDatabaseCheck.h"
#include "judging/SolutionCheck.h"
#include "platform/services/Analytics.h"
#include "platform/services/LoopbackHttpServer.h"
#include "platform/services/Recorder.h"
#include "platform/services/RemoteConfig.h"

namespace {

using datatest::AllStagesShowing;
using datatest::WriteStageDatabase;
using Reply = LoopbackHttpServer::Reply;
using Params = std::map<std::string, std::string>;  // parameter -> a part of its value

// The remote configuration's "database_url" leads here, and the JSON served here links on to
// DATABASE_PATH.
constexpr const char* DESCRIPTION_PATH = "/desc.json";
// A stroke from the top left to the bottom right of a picture, bending on the way.
constexpr const char* SOLUTION = R"(<GestureLibrary><gesture name="served">
  <point x="-1" y="1"/><point x="-0.8" y="0.7"/><point x="-0.6" y="0.45"/>
  <point x="-0.4" y="0.25"/><point x="-0.2" y="0.1"/><point x="0" y="0"/>
  <point x="0.2" y="-0.05"/><point x="0.4" y="-0.2"/><point x="0.6" y="-0.45"/>
  <point x="0.8" y="-0.7"/><point x="1" y="-1"/><point x="1.1" y="-1.3"/>
</gesture></GestureLibrary>)";
// The file step has a path of its own, so a test can break the download while the description
// stays good.
constexpr const char* DATABASE_PATH = "/simpledata.bytes";

// An event must have exactly as many parameters as `params` lists, so an empty map demands an
// event without parameters.
struct ExpectedEvent {
    std::string name;
    Params params;
};

// The game with its analytics facade and remote configuration on a loopback content server,
// and the database update of its start.
class DownloadDatabaseTest : public datatest::DataTestEnvironment {
public:
    // Prepares the package once per test: a database whose stages all show "packaged", and the
    // solutions. Fresh() has to come last, since it hands `servedDatabase` to the server and opens
    // the game's database, for which the packaged one must already be written.
    void SetUp() override {
        DataTestEnvironment::SetUp();
        // Every launch fetches the remote configuration, whichever kind of build runs this.
        engine::Application::OverrideDevelopmentBuild(true);
        // The settings sit behind a static accessor and are not part of the fixture, so values
        // left by another test would otherwise still apply.
        services::Analytics::Settings() = {};
        WriteStageDatabase(packagedDatabase(), AllStagesShowing("packaged"));
        // A download may show only pictures this package's judges let a player win.
        for (const char* folder : {"Resources/Gestures_V3", "Resources/Gestures_V4"}) {
            // The same solution goes into both folders, so the picture "served" has one in
            // whichever of them the judge looks.
            std::filesystem::create_directories(assets() / folder);
            datatest::WriteFile(assets() / folder / "served.xml", SOLUTION);
        }
        // The good download is written as a real file only to obtain its bytes. From here on it
        // lives in `servedDatabase`, from which replies are built and with which results are
        // compared.
        WriteStageDatabase(persistent() / "served.db", AllStagesShowing("served"));
        servedDatabase = datatest::ReadFile(persistent() / "served.db");
        std::filesystem::remove(persistent() / "served.db");
        Fresh();
    }
    // The remote configuration and the build override are static state that outlives the fixture,
    // so both are put back for the next test in the process. Passing nullopt removes the override.
    void TearDown() override {
        DataTestEnvironment::TearDown();
        services::RemoteConfig::Settings() = {};
        services::RemoteConfig::DefaultInstance().Reset();
        engine::Application::OverrideDevelopmentBuild(std::nullopt);
    }

    // A new installation whose working database the running game has open.
    void Fresh() {
        // The first relaunch ends the game a previous case left running, before its preferences
        // and files are deleted. The second one, after the deletions, starts a game that has seen
        // neither.
        Relaunch();
        prefs().DeleteAll();
        for (const auto& entry : std::filesystem::directory_iterator(persistent()))
            std::filesystem::remove_all(entry.path());
        Relaunch();
        // A configuration fetched by an earlier case must not answer for this one, so the instance
        // is reset before a new source is written.
        services::RemoteConfig::DefaultInstance().Reset();
        UseRemoteConfig({{"database_url", server.Url(DESCRIPTION_PATH)}});
        // Together with the configuration above, these replies make a complete good path: address,
        // description, file. A case then breaks a single link of it, so the outcome can be put
        // down to that link.
        server.SetReply(DESCRIPTION_PATH, {200, Description({server.Url(DATABASE_PATH)})});
        server.SetReply(DATABASE_PATH, {200, servedDatabase});
        // Called for its effect: the service opens the working database, so the update runs while
        // that file is in use. The version is read only afterwards, to hold what this first
        // opening left in the preferences.
        GameDatabase::Service();
        version = prefs().GetString(Const::PREF_GAME_DATABASE_VERSION);
        ClearLog();
    }

    // The values go to a local JSON file that serves as the configuration's source. It lies in the
    // persistent directory, which Fresh() empties, so a case has to call this after Fresh(), and a
    // second call replaces the first one's values.
    void UseRemoteConfig(const nlohmann::json& values) {
        const auto file = persistent() / "remote.json";
        datatest::WriteFile(file, values.dump());
        services::RemoteConfig::Settings().source = file.string();
    }

    // Makes one "simpledata.bytes" entry per link, in the order given. Two links therefore give
    // two entries that differ only in "link_cdn", which is how a test offers the same file twice.
    static std::string Description(const std::vector<std::string>& links) {
        nlohmann::json data = nlohmann::json::array();
        for (const std::string& link : links)
            data.push_back({{"name", "simpledata.bytes"}, {"type", "file"}, {"link_cdn", link}});
        return nlohmann::json{{"data", data}}.dump();
    }

    // Starts the services and the update as the start-up does, and steps until the update's
    // object has gone (its attempt has ended), at most 10 s of wall-clock time.
    DownloadDatabase& Start() {
        engine().world().CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
        engine()
            .world()
            .CreateObject("FirebaseRemoteConfigHelper")
            .AddComponent<FirebaseRemoteConfigHelper>();
        // The judge is kept by the update and called long after this function has returned, so it
        // holds its own copy of the resources path.
        DownloadDatabase& update = DownloadDatabase::AddTo(
            engine().world(), [resources = assets() / "Resources"](const PictureData& picture) {
                return SolutionWinProblem(picture, resources);
            });
        // Short limits let the servers that never answer fail after about 0.3 s, far inside the 10
        // s of RunUntilDone(). A test that needs other limits changes them on the returned
        // reference before it steps the first frame. The reference must not be used once the
        // update's object has gone.
        update.descriptionTimeoutSeconds = 0.3;
        update.webClient.limits.totalTimeoutSeconds = 0.3;
        return update;
    }
    // Steps at least one frame before it looks for the object. The result is false when the
    // deadline passes first, so callers assert on it and do not judge a half-finished attempt.
    bool RunUntilDone() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            engine().Frame();
            // The pause leaves processor time to other threads between frames, instead of spinning
            // through them while a reply is on its way.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (std::chrono::steady_clock::now() > deadline) return false;
        } while (engine().world().Find(DownloadDatabase::OBJECT_NAME));
        return true;
    }

    // Keeps the recorder's order and drops what other services record: `rfind(prefix, 0) == 0`
    // holds only for names that begin with the prefix.
    static std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> events;
        for (auto& record : services::Recorder::ReadAll(services::Recorder::ANALYTICS_FILE))
            if (record.value("kind", "") == "event" &&
                record.value("name", "").rfind("DbDownload_", 0) == 0)
                events.push_back(record);
        return events;
    }
    using DataTestEnvironment::persistent;
    using DataTestEnvironment::prefs;
    // Compares number, order, names and parameters of the events. The first assertion protects the
    // indexing below. A failed ASSERT leaves only this helper, so the calling test still goes on
    // to its next check.
    static void ExpectEvents(const std::vector<ExpectedEvent>& expected) {
        const auto events = Events();
        ASSERT_EQ(events.size(), expected.size()) << nlohmann::json(events).dump(1);
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i]["name"], expected[i].name);
            // The recorder stores parameters as a list of name and value pairs, and the map makes
            // them searchable by name. Values are read as strings, so a parameter recorded as a
            // JSON number would throw here.
            std::map<std::string, std::string> params;
            for (const auto& p : events[i]["params"])
                params[p["name"].get<std::string>()] = p["value"].get<std::string>();
            EXPECT_EQ(params.size(), expected[i].params.size()) << events[i].dump();
            for (const auto& [name, part] : expected[i].params) {
                ASSERT_TRUE(params.contains(name)) << name << " in " << events[i].dump();
                // A part matches anywhere in the value: "404" is found in a longer message. An
                // empty part is found in every string, so it demands only that the parameter
                // exists.
                EXPECT_NE(params[name].find(part), std::string::npos)
                    << name << " = " << params[name] << ", expected a part " << part;
            }
        }
    }

    // Whatever happened, the working database is sound with its version kept, nothing is left
    // beside it, and the next launch plays from it without repairs.
    void ExpectNextLaunchPlays(const std::string& picture) {
        // The file, the temporary path and the version are looked at before Relaunch(), so they
        // show what the update left and not what a launch may have put back.
        EXPECT_EQ(StageDatabaseFileProblem(workingDatabase()), "");
        EXPECT_FALSE(std::filesystem::exists(services::DownloadTempPath(workingDatabase())));
        EXPECT_EQ(prefs().GetString(Const::PREF_GAME_DATABASE_VERSION), version);
        Relaunch();
        // Clearing comes after the relaunch and before the service is first used, so the log
        // checks below see the messages of this opening.
        ClearLog();
        // The last stage is asked for, so a database cut short at the end would not pass as
        // playable.
        auto stage = GameDatabase::Service().GetStageData(Const::MAX_STAGE);
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->picture_name, picture);
        EXPECT_TRUE(GameDatabase::Service().GetPictureData(picture));
        EXPECT_FALSE(Logged("Database not in Persistent path"));
        // The streamed `Errors()[0]` is evaluated only when the expectation fails, which is when a
        // first error exists.
        EXPECT_TRUE(Errors().empty()) << Errors()[0];
    }

    // Lives as long as the fixture, so its request log and counter run on across the cases of a
    // test. Cases therefore compare with a count taken earlier.
    LoopbackHttpServer server;
    // The bytes of the good database, made once in SetUp() and compared byte for byte with the
    // working file after a successful update.
    std::string servedDatabase;
    // The version preference as Fresh() found it after the first opening. A test that changes the
    // preference has to read it again before ExpectNextLaunchPlays().
    std::string version;
};

// ---- Before any download: the remote configuration and the description ----

struct DescriptionCase {
    const char* name;
    // Runs between Fresh() and Start(), so it can replace the good configuration or description
    // before anything is requested.
    std::function<void(DownloadDatabaseTest&)> arrange;
    std::vector<ExpectedEvent> events;
    int requests;  // to the content server
};

// In each row the update ends before it asks for the database file, so the server sees the
// description request at most, and the packaged database stays in play.
TEST_F(DownloadDatabaseTest, DescriptionsThatNameNoUsableFile) {
    const std::string url = server.Url(DESCRIPTION_PATH);
    // The inner lambda copies the reply, because it is stored in the table and runs after this
    // helper has returned.
    const auto describe = [](Reply reply) {
        return [reply](DownloadDatabaseTest& t) { t.server.SetReply(DESCRIPTION_PATH, reply); };
    };
    // Takes the parameters by value so that it can add the address, which these failures report as
    // well. One "message" entry thus becomes two expected parameters.
    const auto failed = [&url](Params params) {
        params["url"] = url;
        return std::vector<ExpectedEvent>{{DownloadDatabase::EVENT_GET_JSON_FAILED, params}};
    };
    // A failed request reports five parameters: these four and the address. The same reason is
    // looked for in "exception_msg" and "message", so "404" has to appear in both.
    const auto requestFailed = [&failed](const char* status, const char* code, const char* why) {
        return failed({{"response_status", status},
                       {"status_code", code},
                       {"exception_msg", why},
                       {"message", why}});
    };
    // An empty or absent address ends the attempt silently, with no event and no request. A
    // description that can be read but holds no matching entry counts as a success: in the last
    // row another name, another type, a bare string and a number are all passed over, so one
    // request and one success event remain.
    const std::vector<DescriptionCase> cases = {
        {"an empty address",
         [](auto& t) {
             t.UseRemoteConfig({{"database_url", ""}});
         },
         {},
         0},
        {"no address", [](auto& t) { t.UseRemoteConfig(nlohmann::json::object()); }, {}, 0},
        {"the remote configuration failing",
         [](auto& t) {
             // The source names a file that does not exist, so the fetch itself fails and there is
             // no address yet to report.
             services::RemoteConfig::Settings().source = (t.persistent() / "missing").string();
         },
         {{DownloadDatabase::EVENT_GET_JSON_FAILED,
           {{"url", ""}, {"message", "firebase fetch config fail"}}}},
         0},
        {"not found", describe({404, "gone"}), requestFailed("Error", "NotFound", "404"), 1},
        {"a server error", describe({500, "oops"}),
         requestFailed("Error", "InternalServerError", "500"), 1},
        {"a server that never answers", describe({200, "", true}),
         requestFailed("TimedOut", "0", "timed out"), 1},
        {"an address that is not http",
         [](auto& t) {
             // The address is refused without a request, yet a failure event with all five
             // parameters is recorded. The two empty parts leave the wording of the reason open.
             t.UseRemoteConfig({{"database_url", "file:///etc/passwd"}});
         },
         {{DownloadDatabase::EVENT_GET_JSON_FAILED,
           {{"url", "file:///etc/passwd"},
            {"response_status", "Error"},
            {"status_code", "0"},
            {"exception_msg", ""},
            {"message", ""}}}},
         0},
        {"garbage", describe({200, "\x89PNG\r\n garbage"}),
         failed({{"message", "the description is not JSON"}}), 1},
        {"no data list", describe({200, R"({"files": []})"}),
         failed({{"message", "the description has no \"data\" list"}}), 1},
        {"nested without end", describe({200, std::string(100000, '[') + std::string(100000, ']')}),
         failed({{"message", "nested more than 32 levels deep"}}), 1},
        {"a database entry without its address",
         describe({200, R"({"data": [{"name": "simpledata.bytes", "type": "file"}]})"}),
         failed({{"message", "entry has no \"link_cdn\" address"}}), 1},
        {"no database entry",
         describe(
             {200,
              R"({"data": [{"name": "other.bytes", "type": "file", "link_cdn": "http://127.0.0.1/x"},
                                     {"name": "simpledata.bytes", "type": "folder", "link_cdn": "http://127.0.0.1/x"},
                                     "simpledata.bytes", 7]})"}),
         {{DownloadDatabase::EVENT_GET_JSON_SUCCESS, {}}},
         1},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The server's counter is not reset by Fresh(), so the case is judged by the difference.
        const int before = server.requests();
        c.arrange(*this);
        Start();
        ASSERT_TRUE(RunUntilDone());
        EXPECT_EQ(server.requests() - before, c.requests);
        ExpectEvents(c.events);
        ExpectNextLaunchPlays("packaged");
    }
}

// ---- The database file ----

struct FileCase {
    const char* name;
    // Gets the good file's bytes, so a row can derive a halved or doubled body from them.
    std::function<Reply(const std::string& served)> reply;
    std::vector<ExpectedEvent> events;
};

// Returns the bytes of a database made by `fill` and leaves no file behind. An old file at the
// path is removed first, so that `fill` starts from an empty database.
std::string SqliteFile(const std::filesystem::path& path,
                       const std::function<void(SQLite::Database&)>& fill) {
    std::filesystem::remove(path);
    {
        // The inner block closes the connection before the file is read, so the bytes include
        // everything `fill` wrote.
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        fill(db);
    }
    std::string bytes = datatest::ReadFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// The description is good in each row, so the first event is the same throughout. Then either the
// transfer fails, or it succeeds and the content is refused, which gives a download success
// followed by a read failure.
TEST_F(DownloadDatabaseTest, EveryWayADownloadFailsKeepsTheWorkingDatabase) {
    const ExpectedEvent described{DownloadDatabase::EVENT_GET_JSON_SUCCESS, {}};
    const ExpectedEvent downloaded{DownloadDatabase::EVENT_DOWNLOAD_SUCCESS, {}};
    const ExpectedEvent unreadable{DownloadDatabase::EVENT_READ_FAILED, {}};
    // An empty `why` accepts whatever reason is reported, as for the reset connection and the
    // truncated body.
    const auto notDownloaded = [&described](const char* why) {
        return std::vector<ExpectedEvent>{described,
                                          {DownloadDatabase::EVENT_DOWNLOAD_FAILED,
                                           {{"status_code", "Faulted"}, {"exception_msg", why}}}};
    };
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(16);
    std::string garbage(20000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // Lies beside the persistent directory, out of reach of Fresh(). The path is used for three
    // databases in turn, each read into a string before the next is written.
    const auto scratch = persistent().parent_path() / "scratch.db";
    const std::string noTables =
        SqliteFile(scratch, [](SQLite::Database& db) { db.exec("CREATE TABLE Other (x)"); });
    datatest::StageDatabaseContent fewStages = AllStagesShowing("served");
    // Stages 1 to 10 remain, and the pictures are untouched. The file is sound SQLite with the
    // right tables, so only the search for the missing stages can refuse it.
    fewStages.stages.resize(10);
    WriteStageDatabase(scratch, fewStages);
    const std::string tenStages = datatest::ReadFile(scratch);
    datatest::StageDatabaseContent unwinnable = AllStagesShowing("served");
    // The tiny radius still lies within the range from 0 to 100000 that the value check accepts,
    // so this file gets as far as the judge given to AddTo(), and the refusal has to come from
    // there.
    unwinnable.pictures[0].use_v4 = true;
    unwinnable.pictures[0].bound_width = 1e-30f;  // no stroke comes that near a dot
    WriteStageDatabase(scratch, unwinnable);
    const std::string noWin = datatest::ReadFile(scratch);

    const std::vector<FileCase> cases = {
        {"not found",
         [](auto&) {
             return Reply{404, "gone"};
         },
         notDownloaded("404")},
        {"a server error",
         [](auto&) {
             return Reply{500, "oops"};
         },
         notDownloaded("500")},
        {"a reset connection",
         [](auto&) {
             Reply r;
             r.reset = true;
             return r;
         },
         notDownloaded("")},
        {"a truncated body",
         [](const std::string& served) {
             Reply r{200, served};
             r.sendOnly = served.size() / 2;
             return r;
         },
         notDownloaded("")},
        {"a body larger than the limit",
         [](const std::string& served) {
             return Reply{200, served + served};
         },
         notDownloaded("larger than")},
        {"a server that never answers",
         [](auto&) {
             return Reply{200, "", true};
         },
         notDownloaded("timed out")},
        {"garbage bytes",
         [&garbage](auto&) {
             // From this row on the server answers 200 with a complete body. The download counts
             // as a success, and only the check of the content can stop the file from replacing
             // the working database.
             return Reply{200, garbage};
         },
         {described, downloaded, unreadable}},
        {"a file that is not SQLite",
         [](auto&) {
             return Reply{200, "<html><body>Not the database</body></html>"};
         },
         {described, downloaded, unreadable}},
        {"SQLite without the tables",
         [&noTables](auto&) {
             return Reply{200, noTables};
         },
         {described, downloaded, unreadable}},
        {"a database without all its stages",
         [&tenStages](auto&) {
             return Reply{200, tenStages};
         },
         {described, downloaded, unreadable}},
        {"a stage its own solution does not win",
         [&noWin](auto&) {
             return Reply{200, noWin};
         },
         {described, downloaded, unreadable}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        server.SetReply(DATABASE_PATH, c.reply(servedDatabase));
        DownloadDatabase& update = Start();
        // The cap is the good size plus 100 bytes. A doubled body of 2n bytes exceeds n + 100 as
        // soon as n is above 100, which any SQLite file is, while the good file would still fit.
        update.webClient.limits.maxBytes = servedDatabase.size() + 100;
        ASSERT_TRUE(RunUntilDone());
        ExpectEvents(c.events);
        ExpectNextLaunchPlays("packaged");
    }
}

TEST_F(DownloadDatabaseTest, AGoodFileIsPlayedFromTheNextLaunch) {
    // A second entry for the same file is not downloaded.
    server.SetReply(DESCRIPTION_PATH,
                    {200, Description({server.Url(DATABASE_PATH), server.Url("/second")})});
    Start();
    ASSERT_TRUE(RunUntilDone());
    ExpectEvents({{DownloadDatabase::EVENT_GET_JSON_SUCCESS, {}},
                  {DownloadDatabase::EVENT_DOWNLOAD_SUCCESS, {}},
                  {DownloadDatabase::EVENT_READ_SUCCESS, {}}});
    // Compares the complete request log in order, so a request for the second entry would show up
    // here.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{DESCRIPTION_PATH, DATABASE_PATH}));
    EXPECT_EQ(datatest::ReadFile(workingDatabase()), servedDatabase);

    // The running game goes on with the database it opened, and writes nothing into the new one.
    EXPECT_EQ(GameDatabase::Service().GetStageData(1)->picture_name, "packaged");
    // This is a copy of the record. Saving the change has to fail, because the path of the opened
    // database now holds the downloaded file, and the byte comparison below confirms that nothing
    // reached it.
    auto picture = *GameDatabase::Service().GetPictureData("packaged");
    picture.score_required = 0.5f;
    EXPECT_FALSE(GameDatabase::Service().UpdateData(picture));
    EXPECT_EQ(datatest::ReadFile(workingDatabase()), servedDatabase);

    ExpectNextLaunchPlays("served");
    // And later launches of the same version keep it.
    ExpectNextLaunchPlays("served");
}

// A later start asks the content server whether the file it downloaded last has changed: the
// validators that came with it go with the request, and an unchanged file is not downloaded
// again. Validators go only to the address they came from, and never outlive the file.
TEST_F(DownloadDatabaseTest, ALaterStartDownloadsOnlyAChangedFile) {
    const std::string date = "Sat, 02 Jan 2027 10:00:00 GMT";
    // This reply carries both validators and `dated` only the date, so the dated row shows that a
    // date alone is enough and that no tag is then sent.
    Reply tagged{200, servedDatabase};
    tagged.etag = "\"v1\"";
    tagged.lastModified = date;
    Reply dated{200, servedDatabase};
    dated.lastModified = date;
    datatest::StageDatabaseContent changed = AllStagesShowing("served");
    // One changed value makes the bytes differ from `servedDatabase`, so the comparison at the end
    // can tell which of the two files was kept.
    changed.pictures[0].score_required = 0.5f;
    WriteStageDatabase(persistent().parent_path() / "changed.db", changed);
    Reply retagged{200, datatest::ReadFile(persistent().parent_path() / "changed.db")};
    retagged.etag = "\"v2\"";
    struct Case {
        const char* name;
        Reply first;
        std::function<void(DownloadDatabaseTest&)> between;  // before the second start
        const char* ifNoneMatch;                             // what the second start sends
        std::string ifModifiedSince;
        // Null means that the second start should find the file unchanged. Only the body is
        // compared, so the row without validators can name `tagged`, which holds the same bytes.
        // The pointers refer to locals that outlive the table.
        const Reply* downloaded;  // what the second start downloads, if anything
    };
    const auto nothing = [](DownloadDatabaseTest&) {};
    const std::vector<Case> cases = {
        {"the same file, tagged", tagged, nothing, "\"v1\"", date, nullptr},
        {"the same file, dated", dated, nothing, "", date, nullptr},
        {"a changed file", tagged,
         [&retagged](auto& t) { t.server.SetReply(DATABASE_PATH, retagged); }, "\"v1\"", date,
         &retagged},
        {"a file at another address", tagged,
         [&tagged](auto& t) {
             t.server.SetReply("/elsewhere", tagged);
             t.server.SetReply(DESCRIPTION_PATH, {200, Description({t.server.Url("/elsewhere")})});
         },
         "", "", &tagged},
        {"the packaged database copied back by a new version", tagged,
         [](auto& t) { t.prefs().SetString(Const::PREF_GAME_DATABASE_VERSION, "an older one"); },
         "", "", &tagged},
        {"a file served without validators", {200, servedDatabase}, nothing, "", "", &tagged},
    };
    const std::vector<ExpectedEvent> updated = {{DownloadDatabase::EVENT_GET_JSON_SUCCESS, {}},
                                                {DownloadDatabase::EVENT_DOWNLOAD_SUCCESS, {}},
                                                {DownloadDatabase::EVENT_READ_SUCCESS, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        server.SetReply(DATABASE_PATH, c.first);
        Start();
        ASSERT_TRUE(RunUntilDone());
        // Has to run before the relaunch, so that a changed version preference is already in place
        // when GameDatabase::Service() opens the database again.
        c.between(*this);
        // The steps of Fresh() without its deletions: a second launch of the same installation,
        // which keeps the downloaded file, the preferences and the events recorded so far.
        Relaunch();
        services::RemoteConfig::DefaultInstance().Reset();
        GameDatabase::Service();
        const auto asked = server.paths().size();
        Start();
        ASSERT_TRUE(RunUntilDone());
        // The last request is the one for the file. Its path is taken from the log because one row
        // serves the file elsewhere.
        const std::string path = server.paths().back();
        EXPECT_EQ(server.paths().size(), asked + 2);  // the description, then the file
        EXPECT_EQ(server.LastHeader(path, "If-None-Match"), c.ifNoneMatch);
        EXPECT_EQ(server.LastHeader(path, "If-Modified-Since"), c.ifModifiedSince);
        // The events of both starts are expected together: three from the first, then the
        // description's success, then two more if the file was downloaded again. That makes four
        // for an unchanged file and six for a new one.
        std::vector<ExpectedEvent> events = updated;
        events.push_back(updated[0]);
        if (c.downloaded) events.insert(events.end(), updated.begin() + 1, updated.end());
        ExpectEvents(events);
        EXPECT_EQ(datatest::ReadFile(workingDatabase()),
                  c.downloaded ? c.downloaded->body : servedDatabase);
        // One row overwrote the preference, so the value that the second launch left becomes the
        // one to keep.
        version = prefs().GetString(Const::PREF_GAME_DATABASE_VERSION);
        ExpectNextLaunchPlays("served");
    }
}

// The description is accepted and only the download refuses the link, which is why a success event
// comes before the failure.
TEST_F(DownloadDatabaseTest, ALinkThatIsNotHttpIsRefused) {
    // This file is a good database, so if the link were followed the update would succeed and the
    // next launch would play "served".
    const auto local = persistent().parent_path() / "local.db";
    datatest::WriteFile(local, servedDatabase);
    for (const std::string& link : {"file://" + local.string(), local.string(),
                                    std::string("ftp://127.0.0.1/simpledata.bytes")}) {
        SCOPED_TRACE(link);
        Fresh();
        server.SetReply(DESCRIPTION_PATH, {200, Description({link})});
        Start();
        ASSERT_TRUE(RunUntilDone());
        ExpectEvents({{DownloadDatabase::EVENT_GET_JSON_SUCCESS, {}},
                      {DownloadDatabase::EVENT_DOWNLOAD_FAILED,
                       {{"status_code", "Faulted"}, {"exception_msg", "only http and https"}}}});
        ExpectNextLaunchPlays("packaged");
    }
}

// The attempt outlives the start-up screen. Quitting during the download waits a short grace
// for it: finished in time, the next launch plays from it; past the grace it is abandoned, with
// nothing left behind.
TEST_F(DownloadDatabaseTest, QuittingDuringTheDownload) {
    struct Case {
        // In seconds. The slow transfer of about 1.3 s lies between the two values: 0.1 is too
        // short for it and 20 is ample. The abandoned attempt records neither a success nor a
        // failure of the download.
        double grace;
        const char* picture;
        std::vector<ExpectedEvent> events;
    };
    const Case cases[] = {
        {0.1, "packaged", {{DownloadDatabase::EVENT_GET_JSON_SUCCESS, {}}}},
        {20,
         "served",
         {{DownloadDatabase::EVENT_GET_JSON_SUCCESS, {}},
          {DownloadDatabase::EVENT_DOWNLOAD_SUCCESS, {}},
          {DownloadDatabase::EVENT_READ_SUCCESS, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grace);
        Fresh();
        Reply slow{200, servedDatabase};
        slow.chunkBytes = 512;  // about 1.3 s for the whole file
        slow.chunkPauseMs = 20;
        server.SetReply(DATABASE_PATH, slow);
        engine().scenes().Register("Next", [](engine::World&) {});
        DownloadDatabase& update = Start();
        // Start() allows 0.3 s, less than the slow transfer takes, so without this the timeout
        // would end the download and the grace would not matter.
        update.webClient.limits.totalTimeoutSeconds = 60;
        update.quitGraceSeconds = c.grace;
        // Quitting has to fall within the download, so the loop below steps frames until the
        // request for the file has arrived. The count starts from the log so far, since the server
        // is shared by both cases.
        const std::size_t asked = server.paths().size() + 2;  // the description, then the file
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.paths().size() < asked && std::chrono::steady_clock::now() < deadline)
            engine().Frame();
        engine().scenes().LoadSceneAsync("Next");
        // A few frames let the scene change take place, and the update's object must still exist
        // afterwards.
        for (int i = 0; i < 5; ++i) engine().Frame();
        EXPECT_TRUE(engine().world().Find(DownloadDatabase::OBJECT_NAME));
        // The grace is spent inside this call, so events and files are examined only after it
        // returns.
        engine().Shutdown();
        ExpectEvents(c.events);
        ExpectNextLaunchPlays(c.picture);
    }
}

}  // namespace
