#pragma once
// Owns the app's one connection to the stage database. The component lives on a persistent
// object made from the "Database" template; the first instance to wake keeps itself across
// scene loads and later ones destroy themselves. The connection opens on the first Service()
// use and closes when the app quits (or the keeping instance goes away with its engine).
#include <memory>

#include "data/DataService.h"
#include "platform/engine/Component.h"

class GameDatabase : public engine::Component {
public:
    static constexpr const char* databaseName = "simpledata.bytes";
    static constexpr const char* TEMPLATE_PATH = "Database";

    // The live instance, made from the template when there is none. Needs a running engine.
    static GameDatabase* Instance();
    static DataService& Service();
    // Development builds only: a separate service on the same file, for tools outside the game
    // loop. Null in release builds and without an engine.
    static std::unique_ptr<DataService> GetDataServiceInEditMode();

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};
