#pragma once
// A picture of the world kept on the renderer while it does not change. Each
// frame the world drawer tells it the key of what it is about to paint (up to
// the first thing that changes every frame, such as live particles, which are
// painted over the picture every frame): a new key paints straight to the
// target; the same key twice in a row paints once more and keeps that
// picture; after that the frame starts with a copy of the kept one until the
// key changes. Painting straight to the target keeps the software renderer's
// own fill (which writes to the screen's pixels only); keeping reads the
// painted pixels back once.
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Everything a picture is painted from, as plain words, compared whole.
// Objects known by their address are held weakly as well, so one made later
// at the address of one gone does not pass for it. Sealed, it tells the
// picture up to there: what follows is not added.
class SdlPictureKey {
public:
    void Clear() {
        _words.clear();
        _owners.clear();
        _sealed = false;
    }
    void Seal() { _sealed = true; }
    bool Sealed() const { return _sealed; }
    void Add(uint64_t word) {
        if (!_sealed) _words.push_back(word);
    }
    void Add(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(const void* address) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address))); }
    template <typename T>
    void Add(const std::shared_ptr<T>& owner) {
        Add(static_cast<const void*>(owner.get()));
        if (owner && !_sealed) _owners.push_back(std::static_pointer_cast<const void>(std::shared_ptr<const T>(owner)));
    }
    // The same words, and every object the earlier key named still alive.
    bool SameAs(const SdlPictureKey& earlier) const;
    void Swap(SdlPictureKey& other) {
        _words.swap(other._words);
        _owners.swap(other._owners);
        std::swap(_sealed, other._sealed);
    }

private:
    std::vector<uint64_t> _words;
    std::vector<std::weak_ptr<const void>> _owners;
    bool _sealed = false;
};

class SdlKeptPicture {
public:
    explicit SdlKeptPicture(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlKeptPicture();
    SdlKeptPicture(const SdlKeptPicture&) = delete;
    SdlKeptPicture& operator=(const SdlKeptPicture&) = delete;

    enum class Step { Paint, PaintAndKeep, Copy };
    // What to do with a frame painted from `key` (taken over; `key` gets the old one).
    Step Next(SdlPictureKey& key);
    // A frame whose picture no key tells: the next keyed frame paints.
    void Forget();
    // Whether the renderer's present state lets a painted picture be read back
    // and copied pixel for pixel (no scaling of the render resolution).
    bool Possible() const;
    // Reads back what was just painted as the kept picture; false (and
    // forgotten) when it cannot.
    bool Keep();
    // Copies the kept picture over the render target.
    void Show();

private:
    SDL_Renderer* _renderer;
    SdlPictureKey _key;
    bool _keyed = false;
    bool _kept = false;
    SDL_Texture* _texture = nullptr;
    int _width = 0, _height = 0;
    uint32_t _format = 0;
};

}  // namespace platform
