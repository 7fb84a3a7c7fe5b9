/*
 * Makes small stand-alone copies of sprites and shows them on images, one waiting request at a
 * time. Request answers from the cache or queues the image, and the Run routine takes entries
 * through Next, fetches the sprite, shrinks it with MakeThumbnail and stores it through Remember
 * before showing it. The queue, the group in hand and the set of owned atlases are shared by these
 * steps. An atlas enters the owned set only if it got loaded during a request of this loader, and
 * Release unloads nothing outside that set. OnDestroy hands the unloading over to the pending
 * answer when a request is still under way.
 */
#include "screens/StageThumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "pictures/ResourcesPreloader.h"
#include "pictures/StageResLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace {

void Show(ui::Image& image, std::shared_ptr<const render::Sprite> sprite) {
    // The colour is chosen before the sprite is moved away, since the pointer is empty afterwards.
    // Without a sprite the image turns fully clear rather than showing as a plain block.
    image.color = sprite ? render::Color::White() : render::Color::Clear();
    image.sprite = std::move(sprite);
}

bool IsCached(const std::string& address) {
    return ResourcesPreloader::cacheObjects.contains(address);
}

}  // namespace

// Averages a box of source texels for each output pixel. A 400 by 200 sprite at pixelSize 160 gets
// scale 0.4 and becomes 160 by 64; a sprite that already fits keeps scale 1.
std::shared_ptr<const render::Sprite> MakeThumbnail(const render::Sprite& sprite, int pixelSize) {
    const render::Texture* source = sprite.texture.get();
    if (!source || !source->complete() || pixelSize <= 0) return nullptr;
    // The region in texture pixels, rows counted from the top as the pixels are stored.
    const int left = static_cast<int>(std::floor(sprite.rect.x));
    const int width = static_cast<int>(std::floor(sprite.rect.width));
    const int height = static_cast<int>(std::floor(sprite.rect.height));
    // The sprite's rectangle counts y from the bottom, the pixel rows from the top: in a texture
    // 1024 high, y 100 with height 200 starts at row 724.
    const int top = source->height - static_cast<int>(std::floor(sprite.rect.y)) - height;
    // A rectangle reaching outside the texture is refused here, because the loops below read
    // texels without further checks.
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > source->width ||
        top + height > source->height)
        return nullptr;
    const float scale =
        std::min(1.0f, static_cast<float>(pixelSize) / static_cast<float>(std::max(width, height)));
    // At least one pixel stays on each side: a 1000 by 2 strip at 160 would otherwise round to a
    // height of 0.
    const int outWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int outHeight = std::max(1, static_cast<int>(std::lround(height * scale)));

    auto texture = std::make_shared<render::Texture>();
    texture->width = outWidth;
    texture->height = outHeight;
    texture->name = "thumbnail:" + sprite.name;
    texture->rgba.resize(static_cast<std::size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        // Integer bounds make neighbouring boxes meet without gap or overlap: 400 columns onto 160
        // give 0 to 2, then 2 to 5. The max keeps every box at least one texel wide, so the count
        // below is never 0.
        const int y0 = top + y * height / outHeight;
        const int y1 = std::max(y0 + 1, top + (y + 1) * height / outHeight);
        for (int x = 0; x < outWidth; ++x) {
            const int x0 = left + x * width / outWidth;
            const int x1 = std::max(x0 + 1, left + (x + 1) * width / outWidth);
            // Colours weighted by their cover, so transparent edges do not darken the rim.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = source->Texel(sx, sy);
                    const double alpha = p[3];
                    r += p[0] * alpha, g += p[1] * alpha, b += p[2] * alpha, a += alpha;
                }
            std::uint8_t* out = &texture->rgba[(static_cast<std::size_t>(y) * outWidth + x) * 4];
            const double count = static_cast<double>((y1 - y0) * (x1 - x0));
            // A wholly transparent box has no weight to divide by and keeps the zeros from resize.
            // One opaque white texel beside a clear black one gives colour 255 with alpha 128.
            if (a > 0) {
                out[0] = static_cast<std::uint8_t>(std::lround(r / a));
                out[1] = static_cast<std::uint8_t>(std::lround(g / a));
                out[2] = static_cast<std::uint8_t>(std::lround(b / a));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(a / count));
        }
    }
    auto thumbnail = std::make_shared<render::Sprite>();
    thumbnail->name = sprite.name;
    thumbnail->rect = {0, 0, static_cast<float>(outWidth), static_cast<float>(outHeight)};
    // Density shrinks with the pixels, so the size in units stays about the same: 400 pixels at
    // 100 per unit and 160 at 40 are both 4 units.
    thumbnail->pixelsPerUnit = sprite.pixelsPerUnit * scale;
    thumbnail->texture = std::move(texture);
    return thumbnail;
}

void StageThumbnailLoader::Request(const std::string& spriteName, ui::Image& image) {
    if (auto cached = Cached(spriteName)) {
        // Drops the older request still queued for this image, which would otherwise replace the
        // cached picture later.
        Cancel(image, false);
        Show(image, std::move(cached));
        return;
    }
    // An image has at most one queue entry. A new name overwrites the old one in place, so the
    // image keeps its turn.
    auto same = std::find_if(m_queue.begin(), m_queue.end(),
                             [&image](const Pending& p) { return p.image.get() == &image; });
    if (same != m_queue.end())
        same->spriteName = spriteName;
    else
        m_queue.push_back({spriteName, engine::Ref<ui::Image>(image)});
    // One routine serves the whole queue, and a running one picks up new entries by itself. On an
    // inactive object the request just waits until a later Request finds it active.
    if (!m_running && gameObject().activeInHierarchy()) StartRoutine(Run());
}

void StageThumbnailLoader::Cancel(ui::Image& image, bool clear) {
    std::erase_if(m_queue, [&image](const Pending& p) { return p.image.get() == &image; });
    if (clear) Show(image, nullptr);
}

void StageThumbnailLoader::Disown(const std::string& pictureName) {
    const std::string address = StageResLoader::GetAtlasAddressFromPictureName(pictureName);
    // Both sets matter: leaving m_owned stops a release now, and m_kept stops an atlas still being
    // loaded from becoming owned when it arrives.
    m_owned.erase(address);
    m_kept.insert(address);
}

// With group A in hand and B1, A2 waiting, A2 is chosen, which saves loading A twice. The queue
// must not be empty, as the caller dereferences the result.
std::deque<StageThumbnailLoader::Pending>::iterator StageThumbnailLoader::Next() {
    auto inHand = std::find_if(m_queue.begin(), m_queue.end(), [this](const Pending& p) {
        return !m_group.empty() && PictureGroup(p.spriteName) == m_group;
    });
    return inHand != m_queue.end() ? inHand : m_queue.begin();
}

engine::Routine StageThumbnailLoader::Run() {
    m_running = true;
    while (!m_queue.empty()) {
        auto next = Next();
        Pending request = std::move(*next);
        m_queue.erase(next);
        // The image may have been destroyed while its request waited.
        if (!request.image) continue;
        // An earlier turn may have made this same picture since it was requested.
        if (auto cached = Cached(request.spriteName)) {
            Show(*request.image, std::move(cached));
            continue;
        }
        const std::string group = PictureGroup(request.spriteName);
        if (group != m_group) {
            // The previous group's atlases go before the next fetch starts, which keeps two groups
            // from being held together.
            ReleaseAll();
            m_group = group;
        }
        const std::string address =
            StageResLoader::GetAtlasAddressFromPictureName(request.spriteName);
        const std::string fallback =
            StageResLoader::GetAtlasAddressFromPictureName(StageResLoader::OTHER_GROUP);
        // Noted before the fetch, because afterwards nothing tells an atlas this request loaded
        // from one that was already there. The fallback is listed too, as the picture may come
        // from it.
        m_inFlight = {{address, IsCached(address)}, {fallback, IsCached(fallback)}};

        auto answer = std::make_shared<Answer>();
        m_answer = answer;
        // The callback captures only the shared answer, never the loader, so it can still run
        // after the loader is destroyed.
        StageResLoader::Instance().GetSpriteFromAtlasAsync(
            request.spriteName, [answer](std::shared_ptr<const render::Sprite> sprite) {
                answer->sprite = std::move(sprite);
                if (!answer->orphaned) return;
                answer->sprite.reset();
                for (const std::string& address : answer->releaseWhenAnswered)
                    ResourcesPreloader::Unload(address);
            });
        auto arrived = [answer] { return answer->sprite.has_value(); };
        co_await engine::WaitUntil(arrived);
        // An empty m_answer tells OnDestroy that no request is under way and that it can release
        // directly.
        m_answer.reset();
        for (const auto& [loaded, had] : m_inFlight)
            if (!had && IsCached(loaded) && !m_kept.contains(loaded)) m_owned.insert(loaded);
        m_inFlight.clear();

        std::shared_ptr<const render::Sprite> thumbnail =
            *answer->sprite ? MakeThumbnail(**answer->sprite, pixelSize) : nullptr;
        answer->sprite.reset();  // the atlas's sprite, and with it the atlas, is not kept here
        Remember(request.spriteName, thumbnail);
        // Shown unless the image went, or asked for another picture meanwhile.
        ui::Image* image = request.image.get();
        const bool replaced =
            image && std::any_of(m_queue.begin(), m_queue.end(),
                                 [image](const Pending& p) { return p.image.get() == image; });
        if (image && !replaced) Show(*image, std::move(thumbnail));
    }
    // Nothing waits any more, so the last group is let go, and the cleared name makes the next run
    // start without a group in hand.
    ReleaseAll();
    m_group.clear();
    m_running = false;
}

void StageThumbnailLoader::Release(const std::string& address) {
    if (m_owned.erase(address) && !m_kept.contains(address)) ResourcesPreloader::Unload(address);
}

void StageThumbnailLoader::ReleaseAll() {
    // Iterates over a copy, because Release erases from m_owned.
    const std::set<std::string> owned = m_owned;
    for (const std::string& address : owned) Release(address);
}

void StageThumbnailLoader::OnDestroy() {
    if (!m_answer) {
        ReleaseAll();
        return;
    }
    // A request under way: its atlases go once the picture loader has answered it.
    m_answer->orphaned = true;
    // It is not yet known which of these atlases will arrive, so each one that was absent before
    // the request and is not kept counts as owned.
    for (const auto& [address, had] : m_inFlight)
        if (!had && !m_kept.contains(address)) m_owned.insert(address);
    for (const std::string& address : m_owned)
        if (!m_kept.contains(address)) m_answer->releaseWhenAnswered.push_back(address);
    m_owned.clear();
}

std::shared_ptr<const render::Sprite> StageThumbnailLoader::Cached(const std::string& spriteName) {
    auto it = std::find_if(m_cache.begin(), m_cache.end(),
                           [&spriteName](const auto& entry) { return entry.first == spriteName; });
    if (it == m_cache.end()) return nullptr;
    // Moves the hit to the front without copying it, so the back is the least recently used entry.
    // With room for two, storing A and B, asking for A and storing C drops B.
    m_cache.splice(m_cache.begin(), m_cache, it);
    return m_cache.front().second;
}

void StageThumbnailLoader::Remember(const std::string& spriteName,
                                    std::shared_ptr<const render::Sprite> thumbnail) {
    // A failed picture is not remembered, so a later request tries it again.
    if (cacheSize == 0 || !thumbnail) return;
    m_cache.emplace_front(spriteName, std::move(thumbnail));
    while (m_cache.size() > cacheSize) m_cache.pop_back();
}
