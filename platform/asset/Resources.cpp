/*
 * Turns extensionless asset paths into shared asset objects, read from a folder on disk or
 * supplied in code. Load and LoadAsync both go through Fetch, which records the request, checks
 * the path, then tries the added assets, the loaded cache and at last the files. LoadFromFiles
 * asks the folder index which extensions exist and builds the asset that the first of them in
 * table order calls for. All state sits in one Store without a lock, so calls must not overlap
 * between threads. Changing the root drops the cache and the index, while added assets stay.
 */
#include "platform/asset/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "platform/asset/AudioClip.h"
#include "platform/asset/JsonValue.h"
#include "platform/asset/SourceAssets.h"
#include "platform/asset/Template.h"
#include "platform/asset/TextAsset.h"
#include "platform/asset/TextureLoader.h"
#include "platform/codec/JsonRecordReader.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

namespace platform {

namespace {

// What the asset folder holds: for each path without extension, one bit per
// entry of kExtensions that a file has. Built on the first look-up after the
// root changes, so a look-up of an absent asset makes no system call.
struct Index {
    // The root this index was built for; IndexedFiles compares it with the current one to notice a
    // change.
    std::filesystem::path root;
    std::unordered_map<std::string, uint32_t> files;
};

struct Store {
    std::optional<std::filesystem::path> root;
    std::optional<Index> index;
    // Kept apart from loaded so that SetRoot can forget what came from files without losing what
    // was added by code.
    std::unordered_map<std::string, std::shared_ptr<Asset>> added;
    std::unordered_map<std::string, std::shared_ptr<Asset>> loaded;
    // Requests per path, counting cache hits, failures and invalid paths too.
    std::unordered_map<std::string, int> counts;
    std::vector<std::string> log;
    int latency = 0;
};

// Created on first use and never freed, so it is usable from static initialisers and destructors
// in any order.
Store& St() {
    static Store* store = new Store();
    return *store;
}

enum class Kind { Json, Text, Picture, Sound, SpritePlaceholder, ClipPlaceholder };
struct Extension {
    const char* suffix;
    Kind kind;
};
// The order settles which file wins when several share a path.
constexpr Extension kExtensions[] = {
    {".json", Kind::Json},
    {".txt", Kind::Text},
    {".bytes", Kind::Text},
    {".csv", Kind::Text},
    {".tsv", Kind::Text},
    {".xml", Kind::Text},
    {".html", Kind::Text},
    {".lua", Kind::Text},
    {".png", Kind::Picture},
    {".ogg", Kind::Sound},
    {".wav", Kind::Sound},
    {".sprite", Kind::SpritePlaceholder},
    {".clip", Kind::ClipPlaceholder},
};

// IndexedFiles packs the table into a uint32_t; an entry past the 32nd would have no bit.
static_assert(std::size(kExtensions) <= 32, "one bit per extension");

Index BuildIndex(const std::filesystem::path& root) {
    Index index{root, {}};
    std::error_code ec;
    const auto options = std::filesystem::directory_options::follow_directory_symlink |
                         std::filesystem::directory_options::skip_permission_denied;
    // The error_code forms keep a missing or unreadable folder from throwing: the walk ends at the
    // first error and the index keeps what was found so far.
    for (std::filesystem::recursive_directory_iterator it(root, options, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // Relative to the root and with forward slashes on every platform, the form in which
        // assets are asked for.
        const std::string relative = it->path().lexically_relative(root).generic_string();
        for (size_t i = 0; i < std::size(kExtensions); ++i) {
            const std::string_view suffix = kExtensions[i].suffix;
            // The strict size test keeps a file named only ".png" at the root from giving an empty
            // key. With ui/a.png and ui/a.sprite, the key "ui/a" gets bits 8 and 11.
            if (relative.size() > suffix.size() && relative.ends_with(suffix))
                index.files[relative.substr(0, relative.size() - suffix.size())] |= 1u << i;
        }
    }
    return index;
}

// The extensions present for a path, by bit.
uint32_t IndexedFiles(const std::string& path) {
    // The root is worked out anew on each call, so a changed environment variable also leads to a
    // rebuild. Files that appear later under the same root stay unseen until Rescan or SetRoot.
    Store& s = St();
    const std::filesystem::path root = Resources::Root();
    if (!s.index || s.index->root != root) s.index = BuildIndex(root);
    const auto it = s.index->files.find(path);
    return it == s.index->files.end() ? 0u : it->second;
}

// A file's bytes, with room past them for the document parser's reads past
// the end, so a JSON file is parsed where it lies rather than copied first.
std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::vector<uint8_t> bytes;
    if (size > 0) {
        // Reserve comes before resize so that the spare room is there without a second allocation;
        // the vector's size still covers only real file bytes.
        bytes.reserve(static_cast<size_t>(size) + JsonRecordReader::ReadsPastEnd);
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        // A file that shrank after its size was taken gives fewer bytes, and the zero-filled rest
        // is cut off here.
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        // A short read leaves the end and fail flags set, and with them the iterators below would
        // read nothing.
        in.clear();
    }
    // Whatever the size did not tell (a file that grew, or one that cannot say).
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A stable colour per path, so missing art keeps its look from run to run.
Color ColorForPath(const std::string& path) {
    // The path's bytes are hashed in wrapping 32-bit arithmetic and only the hue comes from the
    // hash, so every channel lies between 0.4675 and 0.85. A remainder of 90 gives hue 1.5, case
    // 1, and about (0.66, 0.85, 0.47).
    uint32_t h = 2166136261u;
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    float hue = static_cast<float>(h % 360u) / 60.0f;
    float s = 0.45f, v = 0.85f;
    float c = v * s;
    float x = c * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

// What a .sprite file says of a picture: its look without art, pivot and borders.
struct SpriteSettings {
    Color color;
    int width = 100, height = 100;
    Vector2 pivot{0.5f, 0.5f};
    // Four values, handed to Sprite::Border in the order the file lists them.
    std::vector<float> border{0, 0, 0, 0};
};

std::optional<SpriteSettings> ReadSpriteSettings(const std::string& path, const std::vector<uint8_t>& bytes) {
    // An empty file counts as an empty object and so takes every default. Parsing runs without
    // exceptions, and bad JSON shows up as a discarded value.
    Json j = bytes.empty() ? Json::object() : Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("sprite placeholder \"" + path + "\": not a JSON object");
        return std::nullopt;
    }
    SpriteSettings s;
    // Set before the JSON is read, so a "color" entry replaces it and a file without one keeps the
    // path's own colour.
    s.color = ColorForPath(path);
    bool ok = (!j.contains("color") || FromJson(j["color"], s.color)) &&
              (!j.contains("width") || FromJson(j["width"], s.width)) &&
              (!j.contains("height") || FromJson(j["height"], s.height)) &&
              (!j.contains("pivot") || FromJson(j["pivot"], s.pivot)) &&
              (!j.contains("border") || FromJson(j["border"], s.border));
    // The border is read as a list of any length, so the count is checked here; MakeSprite indexes
    // all four without looking.
    if (!ok || s.width < 0 || s.height < 0 || s.border.size() != 4) {
        Log::Error("sprite placeholder \"" + path + "\": bad color, width, height, pivot or border");
        return std::nullopt;
    }
    return s;
}

std::shared_ptr<Asset> MakeSprite(const std::string& path, const SpriteSettings& s, std::shared_ptr<Texture> texture) {
    // Taken from the texture before it is moved away. For a real picture this is the decoded size,
    // so a .sprite beside it cannot change the dimensions.
    Vector2 size{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(path, std::move(texture), size, s.pivot,
                                    Sprite::Border{s.border[0], s.border[1], s.border[2], s.border[3]});
}

// Little-endian read of up to four bytes: 44 AC 00 00 gives 44100. There is no bounds check, so
// callers first make sure that at + bytes lies within the buffer.
uint32_t ReadLe(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// Seconds of sound in a WAV or Ogg Vorbis file, from its headers; none when
// they are not readable. The samples themselves are the back end's to decode.
std::optional<float> SoundLength(const std::vector<uint8_t>& b) {
    if (b.size() >= 12 && std::equal(b.begin(), b.begin() + 4, "RIFF") && std::equal(b.begin() + 8, b.begin() + 12, "WAVE")) {
        uint32_t byteRate = 0;
        // Walks the chunks, each an eight-byte header of tag and size followed by its body. The
        // byte rate has to be known before the data chunk can be turned into seconds; a data chunk
        // met earlier is passed over.
        for (size_t at = 12; at + 8 <= b.size();) {
            const uint32_t size = ReadLe(b, at + 4, 4);
            const bool fmt = std::equal(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4, "fmt ");
            const bool data = std::equal(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4, "data");
            if (fmt && at + 20 <= b.size()) byteRate = ReadLe(b, at + 16, 4);
            if (data && byteRate > 0) {
                // The header may claim more than the file holds, so only bytes really present
                // count. With 352800 bytes at 176400 per second the length is 2 seconds.
                const size_t available = std::min<size_t>(size, b.size() - at - 8);
                return static_cast<float>(static_cast<double>(available) / byteRate);
            }
            // Chunk bodies are padded to an even length: a size of 5 moves on by 14 bytes, not 13.
            at += 8 + static_cast<size_t>(size) + (size & 1u);
        }
        return std::nullopt;
    }
    // Ogg: the identification header of the first page gives the rate, the
    // granule position of the last page the count of samples.
    constexpr size_t kIdAt = 28;  // page header of one segment, then the packet
    // The size test covers every fixed offset read from the first page and also keeps b.size() -
    // 14 below from wrapping.
    if (b.size() < kIdAt + 16 || !std::equal(b.begin(), b.begin() + 4, "OggS") || b[kIdAt] != 1 ||
        !std::equal(b.begin() + kIdAt + 1, b.begin() + kIdAt + 7, "vorbis"))
        return std::nullopt;
    const uint32_t rate = ReadLe(b, kIdAt + 12, 4);
    if (rate == 0) return std::nullopt;
    // Searches backwards for the last page, starting where the 14 bytes needed for the granule
    // still fit. It stops before offset 0, so a file with only its first page has no length.
    for (size_t at = b.size() - 14; at > 0; --at) {
        if (b[at] != 'O' || !std::equal(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4, "OggS")) continue;
        // The 64-bit position is stored low half first. A value of 96000 at a rate of 48000 gives
        // 2 seconds.
        const uint64_t granule = (static_cast<uint64_t>(ReadLe(b, at + 10, 4)) << 32) | ReadLe(b, at + 6, 4);
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return std::nullopt;
}

std::shared_ptr<Asset> MakeClip(const std::string& path, const std::vector<uint8_t>& bytes) {
    // As with sprites, an empty file is valid: it makes a clip of length 0.
    Json j = bytes.empty() ? Json::object() : Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    float length = 0.0f;
    if (j.is_discarded() || !j.is_object() || (j.contains("length") && !FromJson(j["length"], length)) ||
        length < 0.0f) {
        Log::Error("audio placeholder \"" + path + "\": expected {\"length\": seconds}");
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, length);
}

// Reads the first file of the given kind that the index lists for this path. None means either
// that there is no such file or that it could not be read.
std::optional<std::vector<uint8_t>> ReadSibling(const std::string& path, uint32_t present, Kind kind) {
    for (size_t i = 0; i < std::size(kExtensions); ++i) {
        if ((present & (1u << i)) == 0 || kExtensions[i].kind != kind) continue;
        std::filesystem::path file = Resources::Root() / path;
        file += kExtensions[i].suffix;
        return ReadAll(file);
    }
    return std::nullopt;
}

// The first extension present decides the result. Only a file that has vanished lets the next one
// have its turn; one that is there but damaged fails the whole load, so a bad picture does not
// fall back to its placeholder.
std::shared_ptr<Asset> LoadFromFiles(const std::string& path) {
    const uint32_t present = IndexedFiles(path);
    if (present == 0) return nullptr;
    std::filesystem::path base = Resources::Root() / path;
    for (size_t i = 0; i < std::size(kExtensions); ++i) {
        if ((present & (1u << i)) == 0) continue;
        const Extension& ext = kExtensions[i];
        std::filesystem::path file = base;
        file += ext.suffix;
        auto bytes = ReadAll(file);
        std::error_code ec;
        // Removed since the folder was indexed: as if it had never been there.
        if (!bytes && !std::filesystem::exists(file, ec)) continue;
        if (!bytes) {
            Log::Error("resource \"" + path + "\": cannot read " + file.string());
            return nullptr;
        }
        switch (ext.kind) {
            case Kind::Json: {
                // Parsed once to tell a template from plain data. JSON that is malformed or has no
                // template shape is served as a TextAsset with its bytes unchanged.
                Json document = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
                if (!document.is_discarded() && Template::LooksLikeTemplate(document)) {
                    std::string text(bytes->begin(), bytes->end());
                    return Template::Parse(path, text);
                }
                return std::make_shared<TextAsset>(path, std::move(*bytes));
            }
            case Kind::Text:
                return std::make_shared<TextAsset>(path, std::move(*bytes));
            case Kind::Picture: {
                // A .sprite beside the picture gives its pivot and borders.
                const auto settingsBytes = ReadSibling(path, present, Kind::SpritePlaceholder);
                // Without a .sprite the empty bytes give the defaults: centred pivot, no borders
                // and the path's colour.
                const auto settings = ReadSpriteSettings(path, settingsBytes.value_or(std::vector<uint8_t>{}));
                if (!settings) return nullptr;
                // Starts at 0 by 0; the decoded picture is to supply the size, so width and height
                // from the settings are not used here.
                auto texture = std::make_shared<Texture>(path, 0, 0, settings->color);
                if (!LoadImageIntoTexture(*texture, *bytes)) {
                    Log::Error("picture \"" + path + "\": " + file.string() + " is no readable picture");
                    return nullptr;
                }
                return MakeSprite(path, *settings, std::move(texture));
            }
            case Kind::Sound: {
                const auto length = SoundLength(*bytes);
                if (!length) {
                    Log::Error("sound \"" + path + "\": " + file.string() + " has no readable length");
                    return nullptr;
                }
                return std::make_shared<AudioClip>(path, *length);
            }
            case Kind::SpritePlaceholder: {
                const auto settings = ReadSpriteSettings(path, *bytes);
                if (!settings) return nullptr;
                return MakeSprite(path, *settings,
                                  std::make_shared<Texture>(path, settings->width, settings->height, settings->color));
            }
            case Kind::ClipPlaceholder:
                return MakeClip(path, *bytes);
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> Fetch(std::string_view pathView) {
    Store& s = St();
    std::string path(pathView);
    // Counted and logged before any check, so refused paths and cache hits show up in LoadCount
    // and RequestLog as well.
    ++s.counts[path];
    s.log.push_back(path);
    if (!Resources::IsValidPath(path)) return nullptr;
    // Added assets come first and hide a file of the same path. An added null hides it too, and
    // the request then yields nothing.
    if (auto it = s.added.find(path); it != s.added.end()) return it->second;
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second;
    auto asset = LoadFromFiles(path);
    // Only successes are cached; a failed path is tried again, and its error logged again, on the
    // next request.
    if (asset) s.loaded.emplace(path, asset);
    return asset;
}

}  // namespace

bool ResourceRequest::isDone() const {
    return Time::FrameCount() >= _readyFrame;
}

// An empty root gives the choice back to the environment variable or the source folder. The cache
// must go because the same paths now name other files; assets already handed out live on through
// their shared pointers.
void Resources::SetRoot(std::filesystem::path root) {
    Store& s = St();
    if (root.empty())
        s.root.reset();
    else
        s.root = std::move(root);
    s.loaded.clear();
    s.index.reset();
}

// Makes the next uncached look-up walk the folder again. Assets already loaded stay cached, so a
// changed file is not read anew.
void Resources::Rescan() {
    St().index.reset();
}

std::filesystem::path Resources::Root() {
    Store& s = St();
    if (s.root) return *s.root;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QM_ASSET_DIR"); env != nullptr && *env != '\0') return env;
    return SourceAssetDirectory();
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    return Fetch(path);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    request->_path = std::string(path);
    // The loading itself happens here, before the call returns; only the moment when isDone turns
    // true is put off.
    request->_asset = Fetch(path);
    int latency = St().latency;
    // With latency 0 the request is done on the next frame, with 2 at frame 100 it is done on
    // frame 103, and a negative latency makes it done at once.
    request->_readyFrame = latency < 0 ? Time::FrameCount() : Time::FrameCount() + 1 + latency;
    return request;
}

void Resources::Add(std::string path, std::shared_ptr<Asset> asset) {
    St().added[std::move(path)] = std::move(asset);
}

void Resources::SetAsyncLatency(int frames) {
    // Every negative value means "at once" and is stored as -1.
    St().latency = frames < -1 ? -1 : frames;
}

int Resources::LoadCount(std::string_view path) {
    auto& counts = St().counts;
    auto it = counts.find(std::string(path));
    return it != counts.end() ? it->second : 0;
}

const std::vector<std::string>& Resources::RequestLog() {
    return St().log;
}

// Clears assets, counts, log and latency but leaves the root and the folder index as they are.
void Resources::Reset() {
    Store& s = St();
    s.added.clear();
    s.loaded.clear();
    s.counts.clear();
    s.log.clear();
    s.latency = 0;
}

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The bound includes the end of the string so that a trailing slash yields an empty last part:
    // "ui/" is refused just like "ui//a".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (c == '\\' || c == '\0') return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace platform
