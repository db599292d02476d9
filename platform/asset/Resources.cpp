#include "platform/asset/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "platform/asset/AudioClip.h"
#include "platform/asset/JsonValue.h"
#include "platform/asset/SourceAssets.h"
#include "platform/asset/Template.h"
#include "platform/asset/TextAsset.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

namespace platform {

namespace {

struct Store {
    std::optional<std::filesystem::path> root;
    std::unordered_map<std::string, std::shared_ptr<Asset>> added;
    std::unordered_map<std::string, std::shared_ptr<Asset>> loaded;
    std::unordered_map<std::string, int> counts;
    std::vector<std::string> log;
    int latency = 0;
};

Store& St() {
    static Store* store = new Store();
    return *store;
}

enum class Kind { Json, Text, SpritePlaceholder, ClipPlaceholder };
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
    {".sprite", Kind::SpritePlaceholder},
    {".clip", Kind::ClipPlaceholder},
};

std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A stable colour per path, so missing art keeps its look from run to run.
Color ColorForPath(const std::string& path) {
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

std::shared_ptr<Asset> MakeSprite(const std::string& path, const std::vector<uint8_t>& bytes) {
    Json j = bytes.empty() ? Json::object() : Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("sprite placeholder \"" + path + "\": not a JSON object");
        return nullptr;
    }
    Color color = ColorForPath(path);
    int width = 100, height = 100;
    Vector2 pivot{0.5f, 0.5f};
    std::vector<float> border{0, 0, 0, 0};
    bool ok = (!j.contains("color") || FromJson(j["color"], color)) &&
              (!j.contains("width") || FromJson(j["width"], width)) &&
              (!j.contains("height") || FromJson(j["height"], height)) &&
              (!j.contains("pivot") || FromJson(j["pivot"], pivot)) &&
              (!j.contains("border") || FromJson(j["border"], border));
    if (!ok || width < 0 || height < 0 || border.size() != 4) {
        Log::Error("sprite placeholder \"" + path + "\": bad color, width, height, pivot or border");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(path, width, height, color);
    Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    return std::make_shared<Sprite>(path, std::move(texture), size, pivot,
                                    Sprite::Border{border[0], border[1], border[2], border[3]});
}

std::shared_ptr<Asset> MakeClip(const std::string& path, const std::vector<uint8_t>& bytes) {
    Json j = bytes.empty() ? Json::object() : Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    float length = 0.0f;
    if (j.is_discarded() || !j.is_object() || (j.contains("length") && !FromJson(j["length"], length)) ||
        length < 0.0f) {
        Log::Error("audio placeholder \"" + path + "\": expected {\"length\": seconds}");
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, length);
}

std::shared_ptr<Asset> LoadFromFiles(const std::string& path) {
    std::filesystem::path base = Resources::Root() / path;
    for (const Extension& ext : kExtensions) {
        std::filesystem::path file = base;
        file += ext.suffix;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto bytes = ReadAll(file);
        if (!bytes) {
            Log::Error("resource \"" + path + "\": cannot read " + file.string());
            return nullptr;
        }
        switch (ext.kind) {
            case Kind::Json: {
                Json document = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
                if (!document.is_discarded() && Template::LooksLikeTemplate(document)) {
                    std::string text(bytes->begin(), bytes->end());
                    return Template::Parse(path, text);
                }
                return std::make_shared<TextAsset>(path, std::move(*bytes));
            }
            case Kind::Text:
                return std::make_shared<TextAsset>(path, std::move(*bytes));
            case Kind::SpritePlaceholder:
                return MakeSprite(path, *bytes);
            case Kind::ClipPlaceholder:
                return MakeClip(path, *bytes);
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> Fetch(std::string_view pathView) {
    Store& s = St();
    std::string path(pathView);
    ++s.counts[path];
    s.log.push_back(path);
    if (!Resources::IsValidPath(path)) return nullptr;
    if (auto it = s.added.find(path); it != s.added.end()) return it->second;
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second;
    auto asset = LoadFromFiles(path);
    if (asset) s.loaded.emplace(path, asset);
    return asset;
}

}  // namespace

bool ResourceRequest::isDone() const {
    return Time::FrameCount() >= _readyFrame;
}

void Resources::SetRoot(std::filesystem::path root) {
    Store& s = St();
    if (root.empty())
        s.root.reset();
    else
        s.root = std::move(root);
    s.loaded.clear();
}

std::filesystem::path Resources::Root() {
    Store& s = St();
    if (s.root) return *s.root;
    if (const char* env = std::getenv("QM_ASSET_DIR"); env != nullptr && *env != '\0') return env;
    return SourceAssetDirectory();
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    return Fetch(path);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    request->_path = std::string(path);
    request->_asset = Fetch(path);
    int latency = St().latency;
    request->_readyFrame = latency < 0 ? Time::FrameCount() : Time::FrameCount() + 1 + latency;
    return request;
}

void Resources::Add(std::string path, std::shared_ptr<Asset> asset) {
    St().added[std::move(path)] = std::move(asset);
}

void Resources::SetAsyncLatency(int frames) {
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
