#pragma once
// Small pictures of the stages for the stage lists. A thumbnail is a copy of the picture's
// sprite, scaled down into a texture of its own, so the list keeps no atlas: the loader fetches
// each atlas through the picture loader, makes the thumbnails of every waiting picture of that
// group from it, and lets the atlas go before it fetches the next (an atlas that was already
// loaded for someone else is left alone). At most one atlas is held for the list at a time.
// Requests are served in order, except that pictures of the atlas in hand go first.
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace ui {
class Image;
}

// The picture of `sprite` box-filtered down to fit a square of `pixelSize` (never scaled up),
// in a texture of its own; null when the sprite has no readable pixels.
std::shared_ptr<const render::Sprite> MakeThumbnail(const render::Sprite& sprite, int pixelSize);

class StageThumbnailLoader : public engine::Component {
public:
    int pixelSize = 160;
    // Thumbnails kept for a later request once their image has let them go; 0 keeps none.
    std::size_t cacheSize = 0;

    // Shows the thumbnail of sprite `spriteName` on `image` once it is made (at once when it is
    // cached). A later request for the same image replaces an earlier one still waiting.
    void Request(const std::string& spriteName, ui::Image& image);
    // Forgets what the image waits for; with `clear` it also stops showing its thumbnail.
    void Cancel(ui::Image& image, bool clear);
    // Forgets every waiting request (the list is being left).
    void CancelAll() { m_queue.clear(); }
    // Keeps the atlas of this picture loaded after the loader has gone (the screen that opens
    // next will show it).
    void Disown(const std::string& pictureName);

    std::size_t waiting() const { return m_queue.size(); }
    bool busy() const { return m_running; }
    // Atlases this loader loaded and holds now.
    const std::set<std::string>& heldAtlases() const { return m_owned; }

protected:
    void OnDestroy() override;

private:
    struct Pending {
        std::string spriteName;
        engine::Ref<ui::Image> image;
    };
    engine::Routine Run();
    // The next request to serve: the first of the group in hand, else the first of all.
    std::deque<Pending>::iterator Next();
    void Release(const std::string& address);
    void ReleaseAll();
    std::shared_ptr<const render::Sprite> Cached(const std::string& spriteName);
    void Remember(const std::string& spriteName, std::shared_ptr<const render::Sprite> thumbnail);

    std::deque<Pending> m_queue;
    std::set<std::string> m_owned;
    std::set<std::string> m_kept;  // disowned: never released here
    // The request under way: the picture loader's answer, and what to let go once it has come
    // when the loader is gone by then (an atlas taken from the cache while the picture loader
    // still reads it would make it fall back to another).
    struct Answer {
        std::optional<std::shared_ptr<const render::Sprite>> sprite;
        std::vector<std::string> releaseWhenAnswered;
        bool orphaned = false;
    };
    std::shared_ptr<Answer> m_answer;
    // The atlases it may load, with whether each was loaded before it.
    std::vector<std::pair<std::string, bool>> m_inFlight;
    std::string m_group;
    bool m_running = false;
    std::list<std::pair<std::string, std::shared_ptr<const render::Sprite>>>
        m_cache;  // newest first
};
