#pragma once
// Replaces the stage database with a newer one that the remote configuration announces, once per
// start. When the remote configuration has been fetched, "database_url" names a JSON description
// on a content server; its first "data" entry of type "file" named "simpledata.bytes" gives the
// database's address in "link_cdn". The file is downloaded beside the working copy, checked as
// the start-up check does and for a win at every stage, and only then moved into place; the
// running game keeps reading the database it opened, and the next launch of the same version
// opens the new one. Whatever fails leaves the working database and its version as they were.
// The server's validators of the file in place go with the next request, so an unchanged file
// (304) is not downloaded again. Every step reports its analytics event (an unchanged file has
// no download to report). The object survives scene loads until its attempt ends, then removes
// itself. An attempt under way when the game quits gets a short grace to finish; past it, it is
// abandoned.
#include <cstddef>
#include <filesystem>
#include <string>

#include "data/StageDatabaseCheck.h"
#include "platform/engine/Component.h"
#include "platform/services/BackgroundTask.h"
#include "platform/services/FileDownloader.h"
#include "platform/services/HttpClient.h"

namespace engine {
class World;
}

class DownloadDatabase : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "DownloadDatabase";

    static constexpr const char* EVENT_GET_JSON_FAILED = "DbDownload_GETJson_Failed";
    static constexpr const char* EVENT_GET_JSON_SUCCESS = "DbDownload_GETJson_Success";
    static constexpr const char* EVENT_DOWNLOAD_SUCCESS = "DbDownload_DownloadFile_Success";
    static constexpr const char* EVENT_DOWNLOAD_FAILED = "DbDownload_DownloadFile_Failed";
    static constexpr const char* EVENT_READ_SUCCESS = "DbDownload_ReadDownloadedFile_Success";
    static constexpr const char* EVENT_READ_FAILED = "DbDownload_ReadDownloadedFile_Failed";

    // This run's update, on an object of the scene being built: the start-up calls it once.
    // `winnable` judges each picture of a download (on a worker thread); a download with a
    // picture it refuses is not used.
    static DownloadDatabase& AddTo(engine::World& world, PictureWinnable winnable);

    std::string dbUrl;  // the description's address
    std::string path;   // the working database the download replaces
    services::FileDownloader webClient;
    PictureWinnable pictureWinnable;
    double descriptionTimeoutSeconds = 30;
    std::size_t maxDescriptionBytes = std::size_t{1} << 20;
    double quitGraceSeconds = 3;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    bool Alive() const { return !isDestroyed(); }
    void OnFetchConfig(bool success);
    void OnDescription(const services::Http::Response& response);
    void OnDownloaded(services::DownloadResult result);
    void OnChecked(const std::filesystem::path& file, const std::string& problem);
    void Finish();

    std::string m_link;
    services::HttpValidators m_served;  // what the server sent with the downloaded file
    services::BackgroundTask m_request;
    services::BackgroundTask downloadFile;
    services::BackgroundTask m_check;
};
