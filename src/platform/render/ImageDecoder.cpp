/*
 * Turns image bytes into a named texture by one of two routes: PNG kinds that DecodesDirectly
 * accepts go to DecodePng, and other input goes to the installed decoder. Failures are logged with
 * the image's name and returned as null. The installed decoder is shared state behind a mutex,
 * since decoding may run on several threads while it is being set.
 */
#include "platform/render/ImageDecoder.h"

#include <mutex>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/Log.h"
#include "platform/render/PngDecoder.h"

namespace render {
namespace {

std::mutex g_mutex;
ImageDecoder g_decoder;

// Returns a copy so the lock is released before decoding starts: slow decodes do not block each
// other, and replacing the decoder leaves a running call with its own copy.
ImageDecoder CurrentDecoder() {
    std::lock_guard lock(g_mutex);
    return g_decoder;
}

}  // namespace

void SetImageDecoder(ImageDecoder decoder) {
    std::lock_guard lock(g_mutex);
    g_decoder = std::move(decoder);
}

bool HasImageDecoder() {
    std::lock_guard lock(g_mutex);
    return static_cast<bool>(g_decoder);
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (IsPng(bytes)) {
        // The header is read first: a damaged or oversized picture is refused before any
        // decoder allocates its pixels.
        std::string error;
        const std::optional<PngHeader> header = ReadPngHeader(bytes, error);
        // Runs only after a clean header read, so a header error is the one reported.
        if (header && error.empty()) error = CheckImageSize(header->width, header->height);
        if (!error.empty()) {
            engine::Log::Error("Cannot decode image " + name + ": " + error);
            return nullptr;
        }
        // Other PNG kinds fall through to the installed decoder with their size already checked. A
        // picture that DecodePng fails on is not tried again there.
        if (DecodesDirectly(*header)) {
            auto texture = DecodePng(bytes, error);
            if (!texture) {
                engine::Log::Error("Cannot decode image " + name + ": " + error);
                return nullptr;
            }
            texture->name = name;
            return texture;
        }
    }
    ImageDecoder decoder = CurrentDecoder();
    if (!decoder) {
        engine::Log::Error("Cannot decode image " + name + ": no image decoder is installed");
        return nullptr;
    }
    auto texture = decoder(bytes, name);
    if (!texture) {
        engine::Log::Error("Cannot decode image " + name);
        return nullptr;
    }
    texture->name = name;
    return texture;
}

void LoadTextureAsync(engine::AssetLoader& loader, const std::string& address,
                      std::function<void(std::shared_ptr<Texture>)> done) {
    // Both callbacks capture the address by value because they may run after this function has
    // returned and the caller's string is gone.
    loader.Load<Texture>(
        address, [address](const engine::Bytes& bytes) { return DecodeImage(bytes, address); },
        [address, done = std::move(done)](std::shared_ptr<Texture> texture) {
            if (!texture) engine::Log::Error("Image not found or unreadable: " + address);
            // Called on failure too, with null, so the caller learns that the load has ended; an
            // empty `done` is allowed.
            if (done) done(std::move(texture));
        });
}

}  // namespace render
