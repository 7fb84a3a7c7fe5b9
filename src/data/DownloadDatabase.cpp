/*
 * Runs one update attempt as a chain of asynchronous steps, in which the callback of each step
 * starts the next: configuration fetch, description request, file download, check on a worker,
 * then replacement. The work handed to background tasks takes copies of what it needs, and the
 * results come back through the main thread, where the handlers read and change the component's
 * fields. The address, the working path and the server's validators are stored as the chain
 * advances, because later handlers need them. Every early exit and the normal end go through
 * Finish, which destroys the object. At quit the started steps are delivered by hand, in chain
 * order.
 */
#include "data/DownloadDatabase.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ads/FirebaseRemoteConfigHelper.h"
#include "analytics/FirebaseManager.h"
#include "data/Const.h"
#include "data/DatabaseValidators.h"
#include "data/GameDatabase.h"
#include "data/StageDatabaseCheck.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

// Limits the nesting accepted from the content server; anything deeper is refused as a whole
// rather than searched in part.
constexpr int MAX_DESCRIPTION_DEPTH = 32;

// Has three outcomes: a link to download, an error to report, or neither, which means that the
// description was readable but has no entry for the database.
struct DatabaseEntry {
    std::optional<std::string> link;  // none: the description names no database file
    std::string error;                // the description could not be read
};

// The "link_cdn" of the first "data" entry of type "file" named after the database.
DatabaseEntry FindDatabaseEntry(const std::string& body) {
    bool tooDeep = false;
    // The final false makes malformed text come back as a discarded value instead of an exception.
    // The callback sets the flag at the first depth above the limit, for example 33, and from then
    // on refuses everything, so the rest of an overdeep body is not stored.
    const auto json = nlohmann::json::parse(
        body,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
            if (depth > MAX_DESCRIPTION_DEPTH) tooDeep = true;
            return !tooDeep;
        },
        false);
    // Tested before the other conditions, because the refusals have dropped parts of the result
    // and the later tests could then blame the wrong thing.
    if (tooDeep)
        return {std::nullopt, "the description is nested more than " +
                                  std::to_string(MAX_DESCRIPTION_DEPTH) + " levels deep"};
    if (json.is_discarded()) return {std::nullopt, "the description is not JSON"};
    // The order matters: indexing a const JSON object with a key it lacks is undefined, so
    // contains has to come before the lookup.
    if (!json.is_object() || !json.contains("data") || !json["data"].is_array())
        return {std::nullopt, "the description has no \"data\" list"};
    for (const auto& entry : json["data"]) {
        if (!entry.is_object()) continue;
        const auto name = entry.find("name");
        const auto type = entry.find("type");
        // A name or type that is not a string simply compares unequal, so such an entry is skipped
        // without a type check.
        if (name == entry.end() || type == entry.end() || *name != GameDatabase::databaseName ||
            *type != "file")
            continue;
        const auto link = entry.find("link_cdn");
        // The first matching entry decides. If its address is missing or not text, that is an
        // error, and later entries with the same name are not tried.
        if (link == entry.end() || !link->is_string())
            return {std::nullopt, std::string("the ") + GameDatabase::databaseName +
                                      " entry has no \"link_cdn\" address"};
        return {link->get<std::string>(), {}};
    }
    return {};
}

// The names the status codes go by in the reports; others by their number.
std::string StatusCodeName(long status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "NoContent";
        case 301:
            return "MovedPermanently";
        case 302:
            return "Found";
        case 304:
            return "NotModified";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 408:
            return "RequestTimeout";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            // A status without a name here keeps its digits, so 418 is reported as "418".
            return std::to_string(status);
    }
}

// The error code overload keeps a failed removal from throwing out of a task callback; a file that
// is already gone is no error either.
void RemoveQuietly(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace

DownloadDatabase& DownloadDatabase::AddTo(engine::World& world, PictureWinnable winnable) {
    DownloadDatabase& update = world.CreateObject(OBJECT_NAME).AddComponent<DownloadDatabase>();
    // Set only after AddComponent has returned, which is early enough: Awake does not use it, and
    // it is first read when a download has arrived.
    update.pictureWinnable = std::move(winnable);
    return update;
}

void DownloadDatabase::Awake() {
    // The start-up screen that holds it is replaced long before a download can end.
    engine::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
}

void DownloadDatabase::Start() {
    // The answer may come after the component is gone, so the callback holds a Ref and tests it,
    // and Alive, before touching any member. The later steps follow the same pattern.
    engine::Ref<DownloadDatabase> self(this);
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](const void*, bool success) {
        if (self && self->Alive()) self->OnFetchConfig(success);
    });
}

void DownloadDatabase::OnApplicationQuit() {
    // Each step, once answered, starts the next one; they are taken here in their order, since
    // the frame loop that would deliver them has ended. A download nearly done is worth the
    // wait: otherwise the next launch fetches it all again.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::duration<double>(quitGraceSeconds));
    // One deadline covers all three steps: with the default of 3 seconds, a description that takes
    // 1 leaves 2 for the download and the check. Whether a step is started is asked at its own
    // turn, since delivering the one before may have just started it.
    for (services::BackgroundTask* step : {&m_request, &downloadFile, &m_check}) {
        // A delivered step may have ended the attempt through Finish, and then there is nothing
        // left to wait for.
        if (!Alive()) return;
        if (step->IsStarted() && !step->DeliverBy(deadline)) step->RequestStop();
    }
}

void DownloadDatabase::OnFetchConfig(bool success) {
    if (!success) {
        FirebaseManager::LogEvent(EVENT_GET_JSON_FAILED,
                                  {{"url", dbUrl}, {"message", "firebase fetch config fail"}});
        Finish();
        return;
    }
    // An empty address means no update is announced, so the attempt ends without an analytics
    // event.
    dbUrl = FirebaseRemoteConfigHelper::GetString(Const::RMCF_DATABASE_URL, "");
    if (dbUrl.empty()) {
        Finish();
        return;
    }
    path = engine::Application::PersistentDataPath().string() + "/" + GameDatabase::databaseName;
    engine::Ref<DownloadDatabase> self(this);
    // The worker gets copies of the address and limits, not the component, which may be destroyed
    // while the request runs. The defaults allow 30 seconds and 1,048,576 bytes.
    m_request = services::BackgroundTask::Run<services::Http::Response>(
        engine::Engine::Current().mainThread(),
        [url = dbUrl, timeout = descriptionTimeoutSeconds, limit = maxDescriptionBytes](
            std::stop_token stop) { return services::Http::Get(url, timeout, stop, limit); },
        [self](services::Http::Response response) {
            if (self && self->Alive()) self->OnDescription(response);
        });
}

void DownloadDatabase::OnDescription(const services::Http::Response& response) {
    if (!response.ok) {
        const std::string exceptionText = "HTTP request to " + dbUrl + " failed: " + response.error;
        FirebaseManager::LogEvent(EVENT_GET_JSON_FAILED,
                                  {{"response_status", response.timedOut ? "TimedOut" : "Error"},
                                   {"status_code", StatusCodeName(response.status)},
                                   {"exception_msg", exceptionText},
                                   {"url", dbUrl},
                                   {"message", response.error}});
        FirebaseManager::LogException(std::runtime_error(exceptionText), true);
        Finish();
        return;
    }
    const DatabaseEntry entry = FindDatabaseEntry(response.body);
    if (!entry.error.empty()) {
        FirebaseManager::LogEvent(EVENT_GET_JSON_FAILED,
                                  {{"url", dbUrl}, {"message", entry.error}});
        Finish();
        return;
    }
    if (entry.link) {
        // Kept in a member because the download and check handlers name it in their reports, and
        // it is stored with the validators.
        m_link = *entry.link;
        // The working copy came from this address: the server sends the file only if it changed.
        services::HttpValidators ifChanged;
        // Validators count only for the address they came from. If the description now points
        // elsewhere, ifChanged stays empty and the file is requested unconditionally.
        if (auto kept = ReadDatabaseValidators(path); kept && kept->url == m_link)
            ifChanged = kept->validators;
        // The wording depends on ifChanged, so this has to run before it is moved into the
        // download call.
        engine::Log::Info(std::string(ifChanged.empty() ? "Downloading" : "Updating") +
                          " the stage database from " + m_link);
        engine::Ref<DownloadDatabase> self(this);
        // Only http and https: the downloader refuses any other address as a failed download.
        downloadFile = webClient.DownloadFileTaskAsync(
            engine::Engine::Current().mainThread(), m_link, path,
            [self](services::DownloadResult result) {
                // If the component is gone, no handler will take over the downloaded file, so it
                // is deleted here instead of being left on disk.
                if (self && self->Alive())
                    self->OnDownloaded(std::move(result));
                else if (!result.file.empty())
                    RemoveQuietly(result.file);
            },
            std::move(ifChanged));
    }
    // Reports that the description was read, with or without a link. Without one no callback is
    // pending, so the attempt must end here; with one, the later handlers end it.
    FirebaseManager::LogEvent(EVENT_GET_JSON_SUCCESS);
    if (!entry.link) Finish();
}

void DownloadDatabase::OnDownloaded(services::DownloadResult result) {
    if (result.status != services::DownloadStatus::RanToCompletion) {
        FirebaseManager::LogEvent(
            EVENT_DOWNLOAD_FAILED,
            {{"status_code", services::ToString(result.status)}, {"exception_msg", result.error}});
        FirebaseManager::LogException(
            std::runtime_error("Download of " + m_link + " failed: " + result.error), true);
        Finish();
        return;
    }
    // The working copy and its stored validators still match, so both stay untouched.
    if (result.notModified) {
        // Nothing was downloaded, so there is nothing to report as a download.
        engine::Log::Info("The stage database at " + m_link + " has not changed since it was " +
                          "downloaded");
        Finish();
        return;
    }
    FirebaseManager::LogEvent(EVENT_DOWNLOAD_SUCCESS);
    // Only held for now: they are written once the file is in place, so that they do not describe
    // a database that was rejected.
    m_served = std::move(result.validators);
    // The quick check reads the whole file: a worker's job, not the frame's.
    engine::Ref<DownloadDatabase> self(this);
    m_check = services::BackgroundTask::Run<std::string>(
        engine::Engine::Current().mainThread(),
        [file = result.file, winnable = pictureWinnable](std::stop_token) {
            // A stage this package cannot win is worse than an old database.
            return StageDatabaseFileProblem(file, winnable);
        },
        [self, file = result.file](std::string problem) {
            if (self && self->Alive())
                self->OnChecked(file, problem);
            else
                RemoveQuietly(file);
        });
}

void DownloadDatabase::OnChecked(const std::filesystem::path& file, const std::string& problem) {
    // An empty text means the file passed; anything else is the reason it is refused, and the
    // download is deleted.
    if (!problem.empty()) {
        RemoveQuietly(file);
        engine::Log::Warning("The database downloaded from " + m_link + " is not usable (" +
                             problem + "); the stage database stays as it is");
        FirebaseManager::LogEvent(EVENT_READ_FAILED);
        Finish();
        return;
    }
    // On the main thread between frames' queries, so no statement runs on the open database.
    if (std::string failure = GameDatabase::Service().ReplaceWorkingCopy(file); !failure.empty()) {
        RemoveQuietly(file);
        engine::Log::Error("Could not put the downloaded database in place (" + failure + ")");
        FirebaseManager::LogEvent(EVENT_READ_FAILED);
    } else {
        // Without them the next start downloads the same file again, which costs only time.
        if (!m_served.empty())
            if (std::string failure = WriteDatabaseValidators(path, {m_link, m_served});
                !failure.empty())
                engine::Log::Warning("Could not keep the database's validators (" + failure + ")");
        // Reached even if the validators could not be written, since the database itself has been
        // replaced by then.
        engine::Log::Info("The stage database was updated from " + m_link +
                          "; the next launch plays from it");
        FirebaseManager::LogEvent(EVENT_READ_SUCCESS);
    }
    Finish();
}

// Destroys the object that carries this component, so callers do nothing with the component
// afterwards. It also makes the Alive tests fail, which turns late callbacks away and ends the
// loop at quit.
void DownloadDatabase::Finish() {
    gameObject().world().Destroy(gameObject());
}
