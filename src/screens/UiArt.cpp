/*
 * Loads interface pictures by name and hands out sprites, keeping textures, sprites and loads
 * under way in function-local static maps. Load first tries Find; on a miss it joins the load
 * already running for that name or starts one. When the texture arrives it is stored first, then
 * each waiting callback gets a sprite built by SpriteOf at its own density. A pending entry counts
 * only while the run token it was made with is alive.
 */
#include "screens/UiArt.h"

#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/ImageDecoder.h"

namespace UiArt {
namespace {

struct Pending {
    // Lives as long as the run that started the load: a load of an earlier run (its engine gone)
    // never answers, so a request of a new run starts its own.
    engine::Ref<engine::GameObject> run;
    // Callers in order of asking. An empty list means that no load is under way for the name.
    std::vector<std::function<void(std::shared_ptr<const render::Texture>)>> waiting;
};

// An object of the current run that outlives scene loads, as the runs' token.
engine::GameObject& RunToken(engine::Engine& engine) {
    // The static outlives a run, but the Ref goes empty once its object is destroyed, and the next
    // call then makes a new token.
    static engine::Ref<engine::GameObject> token;
    if (!token) {
        engine::GameObject& object = engine.world().CreateObject("UiArt");
        engine.scenes().DontDestroyOnLoad(object);
        token = object;
    }
    return *token;
}

std::map<std::string, std::shared_ptr<const render::Texture>>& Textures() {
    static std::map<std::string, std::shared_ptr<const render::Texture>> textures;
    return textures;
}
std::map<std::string, Pending>& PendingLoads() {
    static std::map<std::string, Pending> pending;
    return pending;
}
// Keyed by name and density together: the same picture at 100 and at 200 pixels per unit gives two
// sprites sharing one texture.
std::map<std::pair<std::string, float>, std::shared_ptr<const render::Sprite>>& Sprites() {
    static std::map<std::pair<std::string, float>, std::shared_ptr<const render::Sprite>> sprites;
    return sprites;
}

std::shared_ptr<const render::Sprite> SpriteOf(const std::string& name, float pixelsPerUnit,
                                               const std::shared_ptr<const render::Texture>& t) {
    if (!t) return nullptr;
    // Indexing creates an empty slot on first use, which is filled below, so later calls return
    // the same sprite object. A null texture returns earlier and leaves no slot.
    auto& sprite = Sprites()[{name, pixelsPerUnit}];
    if (!sprite) {
        auto made = std::make_shared<render::Sprite>();
        made->name = name;
        made->texture = t;
        made->rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
        made->pixelsPerUnit = pixelsPerUnit;
        sprite = std::move(made);
    }
    return sprite;
}

}  // namespace

std::shared_ptr<const render::Sprite> Find(const std::string& name, float pixelsPerUnit) {
    auto it = Textures().find(name);
    return it == Textures().end() ? nullptr : SpriteOf(name, pixelsPerUnit, it->second);
}

void Load(const std::string& name, float pixelsPerUnit, SpriteCallback done) {
    if (auto found = Find(name, pixelsPerUnit)) {
        if (done) done(found);
        return;
    }
    engine::Engine& engine = engine::Engine::Current();
    // Each caller's density is kept in its own answer, so requests for one file at different
    // densities can share a single load.
    auto answer = [name, pixelsPerUnit, done](std::shared_ptr<const render::Texture> texture) {
        if (done) done(SpriteOf(name, pixelsPerUnit, texture));
    };
    Pending& pending = PendingLoads()[name];
    // A newly created entry has no run and no callers, so it counts as not running, as does one
    // left over from a run that has ended.
    const bool running = pending.run && !pending.waiting.empty();
    if (!running) pending = Pending{&RunToken(engine), {}};
    // Queued before the load starts, so the completion finds this caller however soon it comes.
    pending.waiting.push_back(std::move(answer));
    if (running) return;
    render::LoadTextureAsync(engine.assets(), FOLDER + name + ".png",
                             [name](std::shared_ptr<render::Texture> texture) {
                                 // A missing file is asked for again next time.
                                 if (texture) Textures()[name] = texture;
                                 // The list is taken out and the entry erased before any callback
                                 // runs. A callback may call Load for the same name again, and
                                 // after a failure that makes a new entry, which a later erase
                                 // would throw away.
                                 auto waiting = std::move(PendingLoads()[name].waiting);
                                 PendingLoads().erase(name);
                                 for (auto& callback : waiting) callback(texture);
                             });
}

}  // namespace UiArt
